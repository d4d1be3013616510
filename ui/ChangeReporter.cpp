/*
 * Compares how watched menu items and widgets read now with what was last told, and reports the
 * differences to assistive technology, spaced by an interval. FrameShown either reports at once or
 * starts the timer; when the timer ends, IntervalOver asks for a frame, whose FrameShown then
 * makes the report. Report updates each entry's told text, from which the next comparison starts.
 */
#include "ui/ChangeReporter.h"

#include <QAccessible>
#include <QAction>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <utility>

#include "ui/Accessibility.h"

ChangeReporter::ChangeReporter(QObject* parent) : QObject(parent), timer_(new QTimer(this)) {
  timer_->setSingleShot(true);
  connect(timer_, &QTimer::timeout, this, &ChangeReporter::IntervalOver);
}

void ChangeReporter::WatchItemName(QAction* item, bool while_busy) {
  if (!item) return;
  Watched w{item, true, while_busy, {}};
  // Taking the present reading as told keeps the first report from repeating it; with nothing
  // listening it stays empty.
  if (QAccessible::isActive()) w.told = Current(w);
  watched_.push_back(w);
}

void ChangeReporter::WatchDescription(QWidget* widget, bool while_busy) {
  if (!widget) return;
  Watched w{widget, false, while_busy, {}};
  if (QAccessible::isActive()) w.told = Current(w);
  watched_.push_back(w);
}

void ChangeReporter::FrameShown() {
  if (!QAccessible::isActive()) return;
  due_ = true;
  if (timer_->isActive()) return;
  // No earlier report counts as a full interval, so the first goes out at once. If 100 ms have
  // passed, the timer gets the remaining 150.
  const qint64 waited = since_report_.isValid() ? since_report_.elapsed() : kIntervalMilliseconds;
  if (waited >= kIntervalMilliseconds)
    Report();
  else
    timer_->start(static_cast<int>(kIntervalMilliseconds - waited));
}

void ChangeReporter::IntervalOver() {
  if (!due_) return;
  // The views may hold a state the screen does not show yet: the report
  // waits for the frame that shows it.
  if (frame_request_)
    frame_request_();
  else
    Report();
}

void ChangeReporter::SpeakIn(QWidget* status_bar) {
  if (status_bar && !announcement_) announcement_ = new Announcement(status_bar);
}

QString ChangeReporter::Said() const {
  return announcement_ ? announcement_->Text() : QString();
}

QString ChangeReporter::Current(const Watched& w) const {
  if (!w.object) return {};
  if (w.item) return AccessibleItemText(static_cast<QAction*>(w.object.data()), QAccessible::Name);
  return AccessibleContent(static_cast<QWidget*>(w.object.data()));
}

QString ChangeReporter::Spoken(QWidget* widget, const QString& before, const QString& now) {
  if (!HasTextContent(widget)) return now;
  // A text: its lines that were not there before, or its first line when
  // some only went away.
  const QStringList old_lines = before.split(u'\n');
  QStringList lines;
  for (const QString& line : now.split(u'\n'))
    if (!old_lines.contains(line)) lines << line;
  // From "A\nB" to "A\nC" this gives "C"; from "A\nB" to "A" no line is new, so "A" is said.
  return lines.isEmpty() ? now.section(u'\n', 0, 0) : lines.join(u'\n');
}

void ChangeReporter::Report() {
  since_report_.start();
  due_ = false;
  const bool busy = busy_ && busy_();
  QString first_said;
  QString focused_said;
  bool focused_seen = false;
  bool first_seen = false;
  for (Watched& w : watched_) {
    if (!w.object || (busy && !w.while_busy)) continue;
    QString now = Current(w);
    auto* widget = w.item ? nullptr : static_cast<QWidget*>(w.object.data());
    const bool focused = widget && widget->hasFocus();
    focused_seen = focused_seen || focused;
    const bool first = widget && !first_seen;
    first_seen = first_seen || widget;
    if (now == w.told) continue;
    const QString before = std::exchange(w.told, now);
    if (w.item) {
      TellItemRenamed(static_cast<QAction*>(w.object.data()));
      continue;
    }
    TellContentChanged(widget, before, now);
    if (focused) focused_said = Spoken(widget, before, now);
    if (first) first_said = Spoken(widget, before, now);
  }
  if (announcement_ && !busy) {
    // A focused view that did not change leaves its text empty, and then nothing is said, even if
    // the first view changed.
    const QString said = focused_seen ? focused_said : first_said;
    if (!said.isEmpty()) announcement_->Say(said);
  }
  // What was held back is told once the rotation is over.
  if (busy) {
    // IntervalOver returns without reporting unless due_ is set again here.
    due_ = true;
    timer_->start(kIntervalMilliseconds);
  }
}
