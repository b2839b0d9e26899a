// The stylesheet: the reader's colours on black, menu screens and pictures kept crisp and at
// 4:3 as the display shows 320x200, double-height lines drawn twice as tall, not wider.
#include "tools/issue/html_style.h"

#include <cstdio>

namespace pelko::issue {
namespace {

// Indices of the reader's colours that the edition's own parts use.
constexpr int kTextColour = 7, kRuleColour = 8, kPageNumberColour = 3, kLinkColour = 14,
              kFocusColour = 15;

// The menu screen: 320x200 pixels shown at 4:3, scaled by a transform so that the image map's
// areas keep the screen's own pixel coordinates.
// "monospace" twice keeps browsers from shrinking a lone monospace to their smaller fixed size.
constexpr const char* kLayout =
    R"(html { background: #000; font-family: monospace, monospace; font-size: 100%; }
body { margin: 0 auto; padding: 1rem; max-width: 82ch; }
body.menu, body.picture { max-width: none; }
a:focus-visible, area:focus-visible { outline: 2px solid var(--focus); outline-offset: 2px; }
.visually-hidden { position: absolute; width: 1px; height: 1px; overflow: hidden;
  clip-path: inset(50%); white-space: nowrap; }
.screen { width: 320px; height: 240px; margin: 0 auto; }
.screen img { display: block; transform-origin: 0 0; transform: scale(1, 1.2);
  image-rendering: pixelated; }
@media (min-width: 680px) and (min-height: 560px) {
  .screen { width: 640px; height: 480px; }
  .screen img { transform: scale(2, 2.4); }
}
@media (min-width: 1000px) and (min-height: 820px) {
  .screen { width: 960px; height: 720px; }
  .screen img { transform: scale(3, 3.6); }
}
.labels ul { list-style: none; padding: 0; font-size: 1.125rem; display: flex; flex-wrap: wrap; gap: 0.5rem 2ch;
  justify-content: center; }
.labels a { color: inherit; }
.shown { margin: 0 auto; max-width: 960px; }
.shown img { display: block; width: 100%; height: auto; aspect-ratio: 4 / 3;
  image-rendering: pixelated; }
.back { text-align: center; }
header { display: flex; gap: 3ch; align-items: baseline; }
header h1 { font-size: 1rem; margin: 0.5rem 0; }
.page { border-top: 1px solid var(--rule); margin-top: 1rem; }
.page-number { text-align: right; margin: 0.25rem 0; }
.page-number a { color: var(--page-number); }
.text, .text-screen { white-space: pre-wrap; overflow-wrap: anywhere; line-height: 1.25;
  font: inherit; margin: 0; }
.text p, .text h2 { display: inline; margin: 0; font: inherit; }
.text h2, .text .tall { display: inline-block; transform-origin: 0 0; transform: scaleY(2); }
)";

}  // namespace

std::string CssColour(const Rgb& colour) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", colour.r, colour.g, colour.b);
  return text;
}

std::string EditionStylesheet(const std::array<Rgb, kTextColourCount>& colours) {
  std::string sheet = ":root { --focus: " + CssColour(colours[kFocusColour]) +
                      "; --rule: " + CssColour(colours[kRuleColour]) +
                      "; --page-number: " + CssColour(colours[kPageNumberColour]) + "; }\n";
  sheet += "html { color: " + CssColour(colours[kTextColour]) + "; }\n";
  sheet += "a { color: " + CssColour(colours[kLinkColour]) + "; }\n";
  sheet += kLayout;
  for (int i = 0; i < kTextColourCount; ++i)
    sheet += ".c" + std::to_string(i) + " { color: " + CssColour(colours[i]) + "; }\n";
  return sheet;
}

}  // namespace pelko::issue
