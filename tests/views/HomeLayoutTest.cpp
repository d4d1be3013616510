#include <QTest>
#include <vector>

#include "views/HomeLayout.h"

// The export's picture in whole pixels: the three home places tile it, with
// the circle on the left two thirds and the values above the graph.
class HomeLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void PixelPlacesTileThePicture_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("thirds and halves exact") << 900 << 600;
    QTest::newRow("one pixel over a third and a half") << 901 << 601;
    QTest::newRow("two pixels over a third") << 902 << 7;
    QTest::newRow("smallest") << 1 << 1;
  }
  void PixelPlacesTileThePicture() {
    QFETCH(int, width);
    QFETCH(int, height);
    const PixelPlace circle = HomePixelPlace(HomePlace::kCircle, width, height);
    const PixelPlace values = HomePixelPlace(HomePlace::kValues, width, height);
    const PixelPlace graph = HomePixelPlace(HomePlace::kGraph, width, height);
    QCOMPARE(circle.width, width * 2 / 3);
    QCOMPARE(values.height, height / 2);

    // Every pixel of the picture lies in exactly one place.
    std::vector<int> cover(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    for (const PixelPlace& p : {circle, values, graph}) {
      QVERIFY(p.left >= 0 && p.top >= 0 && p.width >= 0 && p.height >= 0);
      QVERIFY(p.left + p.width <= width && p.top + p.height <= height);
      for (int y = p.top; y < p.top + p.height; ++y)
        for (int x = p.left; x < p.left + p.width; ++x)
          ++cover[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
    for (int c : cover)
      QCOMPARE(c, 1);
    QCOMPARE(circle.left, 0);
    QCOMPARE(values.top, 0);
    QCOMPARE(graph.left + graph.width, width);
    QCOMPARE(graph.top + graph.height, height);
  }
};

QTEST_GUILESS_MAIN(HomeLayoutTest)
#include "HomeLayoutTest.moc"
