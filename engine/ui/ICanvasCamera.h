#pragma once
// The camera seam of the UI: a camera that renders or sees canvases gives its matrices. The
// engine's Camera implements it; tests use small stand-ins.

#include "engine/ui/CameraView.h"

namespace engine::ui {

class ICanvasCamera {
 public:
  virtual ~ICanvasCamera() = default;
  virtual CameraView CanvasView() const = 0;
  // CanvasView().pixelSize without the matrices.
  virtual Vector2 CanvasPixelSize() const { return CanvasView().pixelSize; }
};

}  // namespace engine::ui
