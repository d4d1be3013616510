#include "ui/ChangeReporter.h"

#include <QAccessible>
#include <QAction>
#include <QTimer>
#include <QWidget>

#include "ui/Accessibility.h"

ChangeReporter::ChangeReporter(QObject* parent) : QObject(parent), timer_(new QTimer(this)) {
  timer_->setSingleShot(true);
  connect(timer_, &QTimer::timeout, this, &ChangeReporter::Report);
}

void ChangeReporter::WatchItemName(QAction* item, bool while_busy) {
  if (!item) return;
  Watched w{item, true, while_busy, {}};
  if (QAccessible::isActive()) w.told = Current(w);
  watched_.push_back(w);
}

void ChangeReporter::WatchDescription(QWidget* widget, bool while_busy) {
  if (!widget) return;
  Watched w{widget, false, while_busy, {}};
  if (QAccessible::isActive()) w.told = Current(w);
  watched_.push_back(w);
}

void ChangeReporter::Changed() {
  if (!QAccessible::isActive() || timer_->isActive()) return;
  const qint64 waited = since_report_.isValid() ? since_report_.elapsed() : kIntervalMilliseconds;
  if (waited >= kIntervalMilliseconds)
    Report();
  else
    timer_->start(static_cast<int>(kIntervalMilliseconds - waited));
}

QString ChangeReporter::Current(const Watched& w) const {
  if (!w.object) return {};
  if (w.item) return AccessibleItemText(static_cast<QAction*>(w.object.data()), QAccessible::Name);
  return AccessibleText(static_cast<QWidget*>(w.object.data()), QAccessible::Description);
}

void ChangeReporter::Report() {
  since_report_.start();
  const bool busy = busy_ && busy_();
  for (Watched& w : watched_) {
    if (!w.object || (busy && !w.while_busy)) continue;
    QString now = Current(w);
    if (now == w.told) continue;
    w.told = std::move(now);
    if (w.item)
      TellItemRenamed(static_cast<QAction*>(w.object.data()));
    else
      TellDescriptionChanged(static_cast<QWidget*>(w.object.data()));
  }
  // What was held back is told once the rotation is over.
  if (busy) timer_->start(kIntervalMilliseconds);
}
