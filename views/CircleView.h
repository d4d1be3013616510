#pragma once

#include "core/CircleFigure.h"
#include "ui/ViewWindow.h"

class Program;

// f_circel: the trigonometric circle with the radius of the current angle and
// the segments of the functions that are shown.
class CircleView : public ViewWindow {
  Q_OBJECT

 public:
  explicit CircleView(Program& program, QWidget* parent = nullptr);

  // Circle, axes, tangent and cotangent axes on a cleared view.
  void DrawCircleFrame();
  // Erases the figure of the previous angle and draws that of the current one.
  void DrawCircleView();
  // The coordinate system the layout gives the view: pixels, with the origin
  // at the centre of the client area. Placed again after every change of the
  // view's size, so that the circle stays round and the axes touch it.
  void FitScaleToClient();

  void Form_Activate() override;
  void Form_Resize() override;
  void Form_Unload(bool& cancel) override;
  void Form_MouseDown(int button, int shift, double x, double y) override;
  void Form_MouseMove(int button, int shift, double x, double y) override;
  void Form_KeyDown(int key_code, int shift) override;

 private:
  // Puts the origin at the centre and stores CentreX, CentreY and Radius.
  CircleGeometry PlaceOrigin();
  void DrawCotangentAxis(const CircleGeometry& g, Colour c);
  void DrawTangentAxis(const CircleGeometry& g, Colour c);
  // A line that may reach far outside the view. Drawn as it is: the drawing
  // layer clips every pen width at the same margin, so the line and its wider
  // eraser share their pixels however far out they reach.
  void DrawExtension(const FigurePoint& from, const FigurePoint& to, Colour c);
  // The parts of DrawCircleView, in the order it runs them: the previous
  // angle's figure drawn again in the erase colour, the segments lying on the
  // tangent and cotangent axes erased with the axes drawn again, the circle
  // and the two axes repaired, the current angle's figure drawn.
  void ErasePreviousFigure(const CircleGeometry& g, Colour erase);
  void EraseAxisSegments(const CircleGeometry& g, Colour fore, Colour erase);
  void DrawCircleAndAxes(const CircleGeometry& g, Colour fore);
  void DrawCurrentFigure(const CircleGeometry& g);
  // The coordinate system and clear count the frame on the view was drawn for.
  struct FrameMark {
    double left, top, width, height, device_x, device_y;
    int clears;
    bool operator==(const FrameMark&) const = default;
  };
  FrameMark CurrentMark() const;

  Program& program_;
  FrameMark frame_mark_{};
};
