/*
 * Checks the arithmetic of DeviceMapping without opening a window: Mapping builds one from a scale
 * mode, a client area and a device pixel ratio, and the tests compare the pixels, units and scale
 * values it returns. The table test covers the ordinary scales and converts points in both
 * directions. The remaining tests change the client's size, pass values that must be refused, and
 * use a client with no area.
 */
#include <QTest>
#include <cmath>
#include <limits>

#include "draw/DeviceMapping.h"

namespace {

// The mapping's plain points, as Qt's for the comparisons.
QPoint Q(DevicePoint p) {
  return {p.x, p.y};
}
// Stays in floating point, because the way back from pixels is compared far more finely than a
// whole pixel.
QPointF Q(PointF p) {
  return {p.x, p.y};
}

}  // namespace

// The mapping of a window's units to its device pixels, on its own: each
// scale mode, a display of two device pixels per pixel, and the way back
// from a mouse position.

namespace {

struct Setup {
  int mode;
  ClientArea client;
  double dpr;
};

DeviceMapping Mapping(const Setup& s) {
  DeviceMapping m;
  // The device size is the client's size times the ratio, rounded: 360 x 200 at 2.0 gives 720 x
  // 400 device pixels.
  m.SetDeviceSize(static_cast<int>(std::lround(s.client.width * s.dpr)),
                  static_cast<int>(std::lround(s.client.height * s.dpr)));
  m.SetScaleMode(s.mode, s.client);
  return m;
}

}  // namespace

// Lets the test table store a ClientArea, as its columns are kept by meta type.
Q_DECLARE_METATYPE(ClientArea)

class DeviceMappingTest : public QObject {
  Q_OBJECT

 private slots:
  void EachScaleMode_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<ClientArea>("client");
    QTest::addColumn<double>("dpr");
    QTest::addColumn<QRectF>("user_scale");  // left, top, width, height; empty: the mode's own
    QTest::addColumn<QSizeF>("scale_size");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QPoint>("pixel");
    const ClientArea vga{640, 480, 15, 15};
    const ClientArea graph{360, 200, 15, 15};
    QTest::newRow("pixels") << int(kPixelScale) << vga << 1.0 << QRectF() << QSizeF(640, 480)
                            << QPointF(320, 240) << QPoint(320, 240);
    // 320.25 * 2 = 640.5, which must round up to 641; cutting it off would give 640.
    QTest::newRow("pixels at 2x") << int(kPixelScale) << vga << 2.0 << QRectF() << QSizeF(640, 480)
                                  << QPointF(320.25, 240) << QPoint(641, 480);
    // 640 pixels * 15 = 9600 units across; 1500 / 15 = 100 and 750 / 15 = 50.
    QTest::newRow("twips, 15 a pixel")
        << int(kTwipScale) << vga << 1.0 << QRectF() << QSizeF(9600, 7200) << QPointF(1500, 750)
        << QPoint(100, 50);
    // 1200 / 12 = 100 window pixels, which are 200 device pixels at this ratio.
    QTest::newRow("twips, 12 a pixel at 2x")
        << int(kTwipScale) << ClientArea{640, 480, 12, 12} << 2.0 << QRectF() << QSizeF(7680, 5760)
        << QPointF(1200, 600) << QPoint(200, 100);
    // 640 / 80 makes a unit 8 pixels wide and 480 / 30 makes it 16 high, so (10, 3) falls on (80,
    // 48).
    QTest::newRow("characters") << int(kCharacterScale) << vga << 1.0 << QRectF() << QSizeF(80, 30)
                                << QPointF(10, 3) << QPoint(80, 48);
    // 360 pixels for 720 units is half a pixel a unit; 0 lies 360 units from the left edge, hence
    // 180. Down, 500 * 200 / 1000 = 100.
    QTest::newRow("the graph's user scale")
        << int(kUserScale) << graph << 1.0 << QRectF(-360, -500, 720, 1000) << QSizeF(720, 1000)
        << QPointF(0, 0) << QPoint(180, 100);
    QTest::newRow("the graph's user scale at 2x")
        << int(kUserScale) << graph << 2.0 << QRectF(-360, -500, 720, 1000) << QSizeF(720, 1000)
        << QPointF(360, 500) << QPoint(720, 400);
    // The height is negative, so units grow upwards: 3 lies 9 of 12 units below the top, and 9 /
    // 12 * 480 = 360.
    QTest::newRow("a user scale upside down")
        << int(kUserScale) << vga << 1.0 << QRectF(0, 12, 16, -12) << QSizeF(16, -12)
        << QPointF(4, 3) << QPoint(160, 360);
  }

  void EachScaleMode() {
    QFETCH(int, mode);
    QFETCH(ClientArea, client);
    QFETCH(double, dpr);
    QFETCH(QRectF, user_scale);
    QFETCH(QSizeF, scale_size);
    QFETCH(QPointF, point);
    QFETCH(QPoint, pixel);
    // Starts in pixels for each row. In the user scale rows the mode is not set directly: the four
    // setters alone must switch it, which the check of ScaleMode below confirms.
    DeviceMapping m = Mapping({kPixelScale, client, dpr});
    if (mode == kUserScale) {
      m.SetScaleWidth(user_scale.width());
      m.SetScaleHeight(user_scale.height());
      m.SetScaleLeft(user_scale.left());
      m.SetScaleTop(user_scale.top());
    } else {
      m.SetScaleMode(mode, client);
    }
    QCOMPARE(m.ScaleMode(), mode);
    QCOMPARE(m.ScaleWidth(), scale_size.width());
    QCOMPARE(m.ScaleHeight(), scale_size.height());
    QCOMPARE(Q(m.DevicePixel(point.x(), point.y())), pixel);
    // The client's corners are the scale's corners, whatever the mode.
    QCOMPARE(Q(m.DevicePixel(m.ScaleLeft(), m.ScaleTop())), QPoint(0, 0));
    QCOMPARE(Q(m.DevicePixel(m.ScaleLeft() + m.ScaleWidth(), m.ScaleTop() + m.ScaleHeight())),
             QPoint(static_cast<int>(std::lround(client.width * dpr)),
                    static_cast<int>(std::lround(client.height * dpr))));

    // Round trips: units to device pixels and, through the window's own
    // pixels as a mouse gives them, back to units.
    for (double fx : {0.0, 0.1, 0.5, 0.77, 1.0}) {
      for (double fy : {0.0, 0.33, 1.0}) {
        const double x = m.ScaleLeft() + fx * m.ScaleWidth();
        const double y = m.ScaleTop() + fy * m.ScaleHeight();
        // Divided by the ratio, since a mouse position comes in window pixels and not in device
        // pixels.
        const QPointF logical(m.DeviceX(x) / dpr, m.DeviceY(y) / dpr);
        const QPointF back =
            Q(m.FromClient({logical.x(), logical.y()}, {client.width, client.height}));
        QVERIFY2(std::abs(back.x() - x) < 1e-9 * std::abs(m.ScaleWidth()),
                 qPrintable(QString::number(fx)));
        // The upside down scale has a height of -12; without the absolute value the tolerance
        // would be negative and could not be met.
        QVERIFY2(std::abs(back.y() - y) < 1e-9 * std::abs(m.ScaleHeight()),
                 qPrintable(QString::number(fy)));
        // UnitsAcross converts a distance and not a position, so the pixel of the left edge is
        // taken off first and ScaleLeft added afterwards.
        QCOMPARE(m.UnitsAcross(m.DeviceX(x) - m.DeviceX(m.ScaleLeft())) + m.ScaleLeft(), x);
      }
    }
  }

  void ResizeKeepsAUserScaleAndFollowsTheOthers() {
    DeviceMapping user = Mapping({kPixelScale, {360, 200, 15, 15}, 1.0});
    user.SetScaleWidth(720);
    user.SetScaleHeight(1000);
    user.SetScaleLeft(-360);
    user.SetScaleTop(-500);
    DeviceMapping pixels = Mapping({kPixelScale, {360, 200, 15, 15}, 1.0});
    // Both windows double in width. The user scale keeps its 720 units, now one pixel each, so 360
    // moves to pixel 720; the pixel scale gains units instead and 360 stays at pixel 360.
    for (DeviceMapping* m : {&user, &pixels}) {
      m->SetDeviceSize(720, 200);
      m->FollowClient({720, 200, 15, 15});
    }
    QCOMPARE(user.ScaleWidth(), 720.0);
    QCOMPARE(user.ScaleLeft(), -360.0);
    QCOMPARE(Q(user.DevicePixel(360, 0)), QPoint(720, 100));  // the right edge
    QCOMPARE(pixels.ScaleWidth(), 720.0);
    QCOMPARE(Q(pixels.DevicePixel(360, 0)), QPoint(360, 0));
  }

  void BadValuesChangeNothing() {
    DeviceMapping m = Mapping({kPixelScale, {640, 480, 15, 15}, 1.0});
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    m.SetScaleWidth(0);
    m.SetScaleHeight(nan);
    m.SetScaleLeft(inf);
    m.SetScaleTop(-inf);
    // The mode is refused together with the client passed beside it: the width stays 640 and does
    // not become 100.
    m.SetScaleMode(2, {100, 100, 15, 15});
    QCOMPARE(m.ScaleMode(), int(kPixelScale));
    QCOMPARE(m.ScaleWidth(), 640.0);
    QCOMPARE(m.ScaleHeight(), 480.0);
    QCOMPARE(m.ScaleLeft(), 0.0);
    QCOMPARE(m.ScaleTop(), 0.0);
    // Positions far out still have a pixel that fits an int.
    const QPoint far = Q(m.DevicePixel(1e300, -1e300));
    // Only the signs are fixed here, not the exact bound the positions are held to.
    QVERIFY(far.x() > 0 && far.y() < 0);
  }

  // With no width or height to divide by, the conversions must give 0, not infinity or NaN, even
  // when the device size is one pixel.
  void AnEmptyClientMapsEverythingToNothing() {
    DeviceMapping m = Mapping({kPixelScale, {0, 0, 15, 15}, 1.0});
    m.SetDeviceSize(1, 1);
    QCOMPARE(m.ScaleWidth(), 0.0);
    QCOMPARE(m.ScaleX(), 0.0);
    QCOMPARE(m.UnitsAcross(50), 0.0);
    QCOMPARE(m.UnitsDown(50), 0.0);
    QCOMPARE(Q(m.FromClient({3, 4}, {0, 0})), QPointF(0, 0));
  }
};

// No GUI application is started, as the mapping needs neither a screen nor a widget.
QTEST_GUILESS_MAIN(DeviceMappingTest)
#include "DeviceMappingTest.moc"
