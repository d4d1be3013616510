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
// interval, and always the last state. A report sends an event only for what
// reads differently since the last one. While `busy` holds (the rotation),
// only the items watched with `while_busy` are told; the rest follow when it
// ends.
class ChangeReporter : public QObject {
 public:
  static constexpr int kIntervalMilliseconds = 250;

  explicit ChangeReporter(QObject* parent = nullptr);

  // The name of a menu item (its caption).
  void WatchItemName(QAction* item, bool while_busy);
  // The description of a widget (what a drawing surface shows).
  void WatchDescription(QWidget* widget, bool while_busy);
  void SetBusy(std::function<bool()> busy) { busy_ = std::move(busy); }

  // Something may read differently now. Called on every redraw, up to once
  // per millisecond: costs nothing while no assistive technology listens.
  void Changed();

 private:
  struct Watched {
    QPointer<QObject> object;
    bool item = false;
    bool while_busy = false;
    QString told;
  };
  QString Current(const Watched& w) const;
  void Report();

  std::vector<Watched> watched_;
  std::function<bool()> busy_;
  QTimer* timer_;
  QElapsedTimer since_report_;
};
