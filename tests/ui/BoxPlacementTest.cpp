#include <QList>
#include <QRect>
#include <QTest>

#include "ui/FormTools.h"

Q_DECLARE_METATYPE(QList<QRect>)

namespace {

qint64 Overlap(const QRect& window, const QList<QRect>& areas) {
  qint64 total = 0;
  for (const QRect& area : areas) {
    const QRect common = window & area;
    if (!common.isEmpty()) total += qint64{common.width()} * common.height();
  }
  return total;
}

const QRect kScreen(0, 0, 1024, 768);
const QSize kBox(300, 130);
// Where the box would open: over the middle of the screen.
const QPoint kMiddle((1024 - 300) / 2, (768 - 130) / 2);

}  // namespace

class BoxPlacementTest : public QObject {
  Q_OBJECT

 private slots:
  void placesClearOfWhatIsPointedTo_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QList<QRect>>("keep");
    QTest::addColumn<bool>("clear");     // a free place exists
    QTest::addColumn<int>("max_shift");  // how far from where it would open, at most

    QTest::newRow("nothing to keep visible: where it opens")
        << kScreen << QList<QRect>{} << true << 0;
    QTest::newRow("an area away from it: where it opens")
        << kScreen << QList<QRect>{QRect(900, 10, 40, 40)} << true << 0;
    QTest::newRow("a small circle under its middle: just beside it")
        << kScreen << QList<QRect>{QRect(560, 380, 40, 40)} << true << 120;
    // The crossing points of the maximised graph at 1024x768, two rows of
    // four: above or below the rows, never over one.
    QTest::newRow("the four crossings of the graph")
        << kScreen
        << QList<QRect>{QRect(44, 320, 40, 40), QRect(300, 460, 40, 40), QRect(556, 320, 40, 40),
                        QRect(812, 460, 40, 40)}
        << true << 400;
    QTest::newRow("the four crossings at 640x480")
        << QRect(0, 0, 640, 480)
        << QList<QRect>{QRect(25, 190, 30, 30), QRect(185, 270, 30, 30), QRect(345, 190, 30, 30),
                        QRect(505, 270, 30, 30)}
        << true << 400;
    QTest::newRow("a work area that starts below a panel")
        << QRect(0, 40, 1024, 728) << QList<QRect>{QRect(300, 300, 424, 200)} << true << 400;
    QTest::newRow("the whole screen to keep visible: the least covered")
        << kScreen << QList<QRect>{kScreen} << false << 1024;
  }

  void placesClearOfWhatIsPointedTo() {
    QFETCH(QRect, available);
    QFETCH(QList<QRect>, keep);
    QFETCH(bool, clear);
    QFETCH(int, max_shift);
    const QPoint preferred(available.left() + (available.width() - kBox.width()) / 2,
                           available.top() + (available.height() - kBox.height()) / 2);
    const QPoint place = PlaceClearOf(kBox, preferred, available, keep);
    const QRect box(place, kBox);
    QVERIFY2(available.contains(box), qPrintable(QString("%1,%2").arg(place.x()).arg(place.y())));
    if (clear) {
      QCOMPARE(Overlap(box, keep), qint64{0});
      // Not only clear, but with a gap, so the frame's shadow or border of a
      // window manager does not touch what it keeps visible.
      QCOMPARE(Overlap(box.adjusted(-4, -4, 4, 4), keep), qint64{0});
    }
    QVERIFY2((place - preferred).manhattanLength() <= max_shift,
             qPrintable(QString("moved by %1").arg((place - preferred).manhattanLength())));
  }

  // Among the free places, the nearest to where it would open: a circle just
  // above the middle moves the box down by the least step, not to an edge.
  void nearestFreePlace() {
    const QRect circle(kMiddle.x() + 100, kMiddle.y() - 20, 40, 40);
    const QPoint place = PlaceClearOf(kBox, kMiddle, kScreen, {circle});
    QCOMPARE(place.x(), kMiddle.x());
    QVERIFY(place.y() > circle.bottom());
    QVERIFY(place.y() - circle.bottom() <= 12);
  }

  // A box larger than the available area stays at its top-left corner.
  void largerThanTheScreen() {
    const QPoint place =
        PlaceClearOf(QSize(2000, 1000), QPoint(-300, -100), kScreen, {QRect(10, 10, 20, 20)});
    QCOMPARE(place, QPoint(0, 0));
  }
};

QTEST_MAIN(BoxPlacementTest)
#include "BoxPlacementTest.moc"
