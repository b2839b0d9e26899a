// The stylesheet: the reader's colours on black, menu screens and pictures kept crisp and at
// 4:3 as the display shows 320x200, double-height lines drawn twice as tall, not wider. A
// screen narrower than the reader's 80 columns (640 pixels and the page's margins) lets a
// paragraph's lines flow together rather than breaking each where the reader broke it.
#include "tools/issue/edition/html_style.h"

#include <cstdio>

namespace pelko::issue {
namespace {

// Indices of the reader's colours that the edition's own parts use.
constexpr int kTextColour = 7, kRuleColour = 8, kPageNumberColour = 3, kLinkColour = 14,
              kFocusColour = 15;

// At 16 pixels the issue's font draws each of its pixels as one screen pixel ("monospace" twice
// keeps browsers from shrinking a lone monospace to their smaller fixed size). The menu screen:
// 320x200 pixels shown at 4:3, scaled by a transform so that the image map's areas keep the
// screen's own pixel coordinates.
constexpr const char* kLayout =
    R"(:root { --cell: 8px; }
html { background: #000; font-size: 16px;
  font-family: "PELKO Issue", "PELKO Fallback 1", "PELKO Fallback 2", "PELKO Fallback 3",
    monospace, monospace; }
body { margin: 0 auto; padding: 1rem; max-width: calc(82 * var(--cell)); }
body.menu, body.cover { max-width: none; }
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
.labels ul { list-style: none; padding: 0; display: flex; flex-wrap: wrap; gap: 0.5rem calc(2 * var(--cell));
  justify-content: center; }
.labels a { color: inherit; }
.cover h1 { text-align: center; font-size: 2rem; margin: 1rem 0; }
.ways-in ul { list-style: none; padding: 0; display: flex; flex-wrap: wrap; gap: 0.5rem calc(4 * var(--cell));
  justify-content: center; }
.intro-pictures { display: grid; grid-template-columns: repeat(2, 1fr); gap: 1rem; max-width: 1600px;
  margin: 0 auto; }
@media (min-width: 1000px) { .intro-pictures { grid-template-columns: repeat(4, 1fr); } }
.intro-pictures img, .shown img { display: block; width: 100%; height: auto; aspect-ratio: 4 / 3;
  image-rendering: pixelated; }
body.picture { max-width: none; padding: 0; }
.shown { margin: 0 auto; width: min(100vw, 100vh * 4 / 3); }
.back { text-align: center; }
.sequence { display: grid; grid-template-columns: 1fr auto 1fr; gap: calc(3 * var(--cell));
  border-top: 1px solid var(--rule); margin-top: 1rem; padding-top: 0.5rem; }
.sequence [rel=prev] { grid-column: 1; }
.sequence .to-contents { grid-column: 2; }
.sequence [rel=next] { grid-column: 3; text-align: right; }
.contents h2 { font-size: 1rem; margin: 1rem 0 0.25rem; }
.contents h2 a { color: inherit; }
.back a + a { margin-left: calc(2 * var(--cell)); }
.contents ul { margin: 0; }
.licence { text-align: center; margin-top: 2rem; }
header { display: flex; gap: calc(3 * var(--cell)); align-items: baseline; }
header h1 { font-size: 1rem; margin: 0.5rem 0; }
.page { border-top: 1px solid var(--rule); margin-top: 1rem; }
.page-number { text-align: right; margin: 0.25rem 0; }
.page-number a { color: var(--page-number); }
.text, .text-screen { white-space: pre-wrap; overflow-wrap: anywhere; line-height: 1;
  font: inherit; margin: 0; }
.text p, .text h2 { display: inline; margin: 0; font: inherit; }
.text h2, .text .tall { display: inline-block; transform-origin: 0 0; transform: scaleY(2); }
@media (max-width: 671px) {
  .text p { white-space: normal; }
}
)";

// Monospace fonts that browsers carry, each scaled to the issue font's cell (8 by 16 pixels, the
// baseline 12 rows down, no gap between lines), so that what a browser lays out before the
// issue's font is in is what it lays out after: nothing on the page moves as the font arrives.
// Each with the width of its glyphs in ems.
struct FallbackFace {
  const char* sources;
  double advance;
};
constexpr FallbackFace kFallbackFaces[] = {
    {"local(\"DejaVu Sans Mono\"), local(\"DejaVuSansMono\"), local(\"Menlo\"), "
     "local(\"Menlo-Regular\")",
     1233.0 / 2048},
    {"local(\"Liberation Mono\"), local(\"LiberationMono\"), local(\"Courier New\"), "
     "local(\"CourierNewPSMT\"), local(\"Noto Sans Mono\"), local(\"Cousine\")",
     1229.0 / 2048},
    {"local(\"Consolas\")", 1126.0 / 2048},
};
constexpr double kCellInEms = 0.5, kAscentInEms = 0.75, kDescentInEms = 0.25;

std::string FallbackFaceRules() {
  std::string rules;
  int n = 0;
  for (const FallbackFace& face : kFallbackFaces) {
    // The metrics' overrides are scaled by size-adjust as the glyphs are.
    const double scale = kCellInEms / face.advance;
    char rule[512];
    std::snprintf(rule, sizeof rule,
                  "@font-face { font-family: \"PELKO Fallback %d\"; src: %s; size-adjust: %.2f%%; "
                  "ascent-override: %.2f%%; descent-override: %.2f%%; line-gap-override: 0%%; }\n",
                  ++n, face.sources, 100 * scale, 100 * kAscentInEms / scale,
                  100 * kDescentInEms / scale);
    rules += rule;
  }
  return rules;
}

// The font travels inside the sheet, so that no browser refuses it as a file of another origin.
std::string Base64(std::span<const uint8_t> bytes) {
  constexpr const char* kDigits =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t at = 0; at < bytes.size(); at += 3) {
    const size_t left = bytes.size() - at;
    const uint32_t group =
        bytes[at] << 16 | (left > 1 ? bytes[at + 1] << 8 : 0) | (left > 2 ? bytes[at + 2] : 0);
    for (size_t k = 0; k < 4; ++k) out += k <= left ? kDigits[(group >> (18 - 6 * k)) & 0x3F] : '=';
  }
  return out;
}

}  // namespace

std::string CssColour(const Rgb& colour) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", colour.r, colour.g, colour.b);
  return text;
}

std::string EditionStylesheet(const std::array<Rgb, kTextColourCount>& colours,
                              std::span<const uint8_t> web_font) {
  std::string sheet = "@font-face { font-family: \"PELKO Issue\"; src: url(data:font/ttf;base64," +
                      Base64(web_font) + ") format(\"truetype\"); }\n" + FallbackFaceRules();
  sheet += ":root { --focus: " + CssColour(colours[kFocusColour]) +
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
