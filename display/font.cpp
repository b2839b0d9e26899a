// Titles, labels and frames on the 320x200 menu screen, drawn with the Font.
#include "display/font.h"

#include "shell/magazine.h"

namespace pelko {

void DrawGlyph(Magazine& m, uint8_t c) {
  (void)m;
  (void)c;
}
void DrawLabel(Magazine& m, const uint8_t* text) {
  (void)m;
  (void)text;
}
void DrawFrame(Magazine& m) {
  (void)m;
}

}  // namespace pelko
