#pragma once

#include <vector>

#include "platform/ui/Graphic.h"

namespace varko {

// Polygons and polylines drawn over the object's rect; points are screen pixels relative to the
// rect's top-left corner. The graphic's own colour multiplies every shape's colour.
class ShapeGraphic : public Graphic {
 public:
  struct Shape {
    // One or more paths; a filled shape fills their union (non-zero winding).
    std::vector<std::vector<Vec2>> paths;
    bool filled = false;  // filled polygons, else stroked lines
    bool closed = false;  // a stroked line that returns to its first point
    Color color = Color::White();
    float width = 1;  // stroke width in screen pixels
  };
  ShapeGraphic() { raycastTarget = false; }
  std::vector<Shape> shapes;
};

}  // namespace varko
