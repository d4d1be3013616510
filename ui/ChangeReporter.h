#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

class QAction;
class QTimer;
class QWidget;

// Tells assistive technology what changed on the screen, at a pace a person
// listening can follow: the first change at once, then at most one report per
// interval, and always the last state. Reports are made only when a frame
// has reached the screen, so what is told is what the screen shows: a report
// that falls due between frames asks for one (`SetFrameRequest`) and waits
// for it. A report sends an event only for what
// reads differently since the last one, and says what changed in the view
// that has the focus (or, when none has, in the first view watched): the
// whole description of a picture, the new lines of a text. While `busy`
// holds (the rotation), only the items watched with `while_busy` are told and
// nothing is said; the rest follow when it ends.
class ChangeReporter : public QObject {
 public:
  static constexpr int kIntervalMilliseconds = 250;

  explicit ChangeReporter(QObject* parent = nullptr);

  // The name of a menu item (its caption).
  void WatchItemName(QAction* item, bool while_busy);
  // What a widget shows (a drawing surface's description or text).
  void WatchDescription(QWidget* widget, bool while_busy);
  // Where the reports are spoken: a notification in this status bar.
  void SpeakIn(QWidget* status_bar);
  // What was last said; empty before the first report.
  QString Said() const;
  void SetBusy(std::function<bool()> busy) { busy_ = std::move(busy); }
  // How a report that fell due asks for the next frame; without it, the
  // report is made at once.
  void SetFrameRequest(std::function<void()> request) { frame_request_ = std::move(request); }

  // A frame reached the screen: something may read differently now. Called
  // at most once per screen refresh; costs nothing while no assistive
  // technology listens.
  void FrameShown();

 private:
  struct Watched {
    QPointer<QObject> object;
    bool item = false;
    bool while_busy = false;
    QString told;
  };
  QString Current(const Watched& w) const;
  // The interval since the last report has passed.
  void IntervalOver();
  void Report();
  // What a person hears of a change of the content from `before` to `now`.
  static QString Spoken(QWidget* widget, const QString& before, const QString& now);

  std::vector<Watched> watched_;
  std::function<bool()> busy_;
  std::function<void()> frame_request_;
  // A frame was shown since the last report, or what was held back during
  // the rotation is still to be told.
  bool due_ = false;
  class Announcement* announcement_ = nullptr;
  QTimer* timer_;
  QElapsedTimer since_report_;
};
