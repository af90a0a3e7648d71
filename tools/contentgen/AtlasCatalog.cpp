/*
 * Builds the list of sprites for each atlas, pairing a sprite name with a function that paints it
 * at a requested scale. Nothing is painted here: the builders receive closures, so whatever a
 * closure captures must still be valid when it runs. Loop counters and colours are therefore
 * captured by value, while the font is captured by reference and has to outlive the builders made
 * with it. Where BeginPage is called it comes before the Add calls it applies to, so the order of
 * calls decides how sprites are grouped. All gathers seven of the atlases into one list.
 */
#include "tools/contentgen/AtlasCatalog.h"

#include <cmath>
#include <functional>
#include <string>

#include "Scripts/Game/Common/SpriteNames.h"
#include "tools/contentgen/AdCreativePainter.h"
#include "tools/contentgen/BackgroundCatalog.h"
#include "tools/contentgen/FruitPainter.h"
#include "tools/contentgen/IconPainter.h"
#include "tools/contentgen/SkinPainter.h"
#include "tools/contentgen/ThemeCatalog.h"
#include "tools/contentgen/UiPainter.h"

namespace ContentGen {

namespace {
// A sprite of `w` x `h` canvas units drawn at `density` pixels per unit times the atlas scale.
AtlasBuilder::Render Units(double w, double h, double density, std::function<void(cairo_t*)> paint) {
  // Copying the captures matters: w, h, density and paint are parameters of Units and are gone by
  // the time the render function is called.
  return [=](double scale) {
    const double k = density * scale;
    // Rounds to the nearest pixel, since the cast alone would cut 99.99 down to 99. For example,
    // 300 units at density 2/3 and scale 0.5 give k = 1/3 and 100 pixels.
    Canvas canvas(static_cast<int>(std::lround(w * k)), static_cast<int>(std::lround(h * k)));
    // From here on the painter works in canvas units whatever the pixel size, so a painter needs
    // no knowledge of density or scale.
    cairo_scale(canvas.Cr(), k, k);
    paint(canvas.Cr());
    return canvas;
  };
}

// The backdrops are soft and fill the screen; two thirds of a pixel per unit is sharp enough and
// keeps each page small.
constexpr double kBackdropDensity = 2.0 / 3.0;
}  // namespace

// Gives every theme a page of its own, holding that theme's fruits.
AtlasBuilder AtlasCatalog::FruitAtlas() {
  AtlasBuilder atlas("FruitAtlas");
  // Themes count from 1 here, as in their names; the game's theme index is t - 1.
  for (int t = 1; t <= ThemeCatalog::kThemeCount; ++t) {
    atlas.BeginPage();
    for (int f = 1; f <= FruitPainter::kFruitCount; ++f) {
      // The name takes the theme counted from 0 and the painter takes it counted from 1, while the
      // fruit number f counts from 1 in both. Theme 1 is thus named with index 0 but painted with
      // Theme(1).
      atlas.Add(SpriteNames::Fruit(t - 1, f), [t, f](double scale) {
        return FruitPainter::Paint(ThemeCatalog::Theme(t), f, FruitPainter::PixelSize(f, scale));
      });
    }
  }
  return atlas;
}

AtlasBuilder AtlasCatalog::SkinFruitAtlas() {
  AtlasBuilder atlas("SkinFruitAtlas");
  for (int t = 1; t <= ThemeCatalog::kThemeCount; ++t) {
    // Theme 1 yields two sprites, the preview "s1" and the item "s1_1".
    atlas.Add("s" + std::to_string(t), [t](double scale) { return SkinPainter::ThemePreview(t, scale); });
    atlas.Add("s" + std::to_string(t) + "_1", [t](double scale) { return SkinPainter::ThemeItem(t, scale); });
  }
  return atlas;
}

AtlasBuilder AtlasCatalog::SkinBgAtlas() {
  AtlasBuilder atlas("SkinBgAtlas");
  for (int b = 1; b <= BackgroundCatalog::kBackgroundCount; ++b) {
    // Names count from 1 and the painter from 0, so "b1" shows background 0 and "b11" shows
    // background 10.
    atlas.Add("b" + std::to_string(b), [b](double scale) { return SkinPainter::BackgroundPreview(b - 1, scale); });
    atlas.Add("b" + std::to_string(b) + "_1", [b](double scale) { return SkinPainter::BackgroundItem(b - 1, scale); });
  }
  return atlas;
}
AtlasBuilder AtlasCatalog::GameBgAtlas() {
  using BS = BackgroundStyle;
  AtlasBuilder atlas("GameBgAtlas");
  for (int n = 0; n < BackgroundCatalog::kBackgroundCount; ++n) {
    atlas.BeginPage();
    // The number here is the background's index from 0, unlike in SkinBgAtlas. The suffix tells
    // the layers of one background apart: _2 is the backdrop, _1 the bottom and _3 the decoration.
    atlas.Add("bg" + std::to_string(n) + "_2",
              Units(BS::kBackdropW, BS::kBackdropH, kBackdropDensity,
                    [n](cairo_t* cr) { BackgroundCatalog::Background(n).Backdrop(cr); }));
  }
  // The challenge backdrop lies outside the numbered backgrounds, so it gets its page after the
  // loop.
  atlas.BeginPage();
  atlas.Add("bc1", Units(BS::kBackdropW, BS::kBackdropH, kBackdropDensity,
                         [](cairo_t* cr) { BackgroundCatalog::Challenge().Backdrop(cr); }));
  return atlas;
}

AtlasBuilder AtlasCatalog::GameBottomBgAtlas() {
  using BS = BackgroundStyle;
  AtlasBuilder atlas("GameBottomBgAtlas");
  for (int n = 0; n < BackgroundCatalog::kBackgroundCount; ++n) {
    atlas.BeginPage();
    // Drawn at one pixel per unit, finer than the backdrops with their two thirds.
    atlas.Add("bg" + std::to_string(n) + "_1", Units(BS::kBottomW, BS::kBottomH, 1.0, [n](cairo_t* cr) {
                BackgroundCatalog::Background(n).Bottom(cr);
              }));
  }
  atlas.BeginPage();
  // The challenge bottom breaks the numbered naming pattern: its name is "bc1_d", beside "bc1" for
  // its backdrop.
  atlas.Add("bc1_d",
            Units(BS::kBottomW, BS::kBottomH, 1.0, [](cairo_t* cr) { BackgroundCatalog::Challenge().Bottom(cr); }));
  return atlas;
}

AtlasBuilder AtlasCatalog::GameBgDesAtlas() {
  using BS = BackgroundStyle;
  AtlasBuilder atlas("GameBgDesAtlas");
  // There are only the numbered decorations here; no challenge sprite follows the loop as it does
  // in the backdrop and bottom atlases.
  for (int n = 0; n < BackgroundCatalog::kBackgroundCount; ++n) {
    atlas.BeginPage();
    atlas.Add("bg" + std::to_string(n) + "_3", Units(BS::kDecoW, BS::kDecoH, 1.0, [n](cairo_t* cr) {
                BackgroundCatalog::Background(n).Decoration(cr);
              }));
  }
  return atlas;
}
AtlasBuilder AtlasCatalog::UIAtlas(const FontFace& font) {
  AtlasBuilder atlas("UIAtlas");
  using UP = UiPainter;
  // Each row produces two sprites, so "green" becomes "btn_green" and "btn_round_green". Adding a
  // colour needs no more than a new row.
  const struct {
    const char* name;
    uint32_t rgb;
  } colors[] = {{"green", 0x4cc45a},  {"blue", 0x3f8cff},   {"orange", 0xff9a2e}, {"red", 0xff4f5a},
                {"purple", 0xa06af0}, {"yellow", 0xffcc2e}, {"grey", 0xa8a8b8}};
  for (const auto& c : colors) {
    // A local copy, taken by value into both closures, because neither c nor the table exists once
    // UIAtlas has returned.
    const Color color = Color::Hex(c.rgb);
    atlas.Add(std::string("btn_") + c.name, [color](double s) { return UP::Button(color, s); }, {46, 52, 46, 44});
    atlas.Add(std::string("btn_round_") + c.name, [color](double s) { return UP::RoundButton(color, s); });
  }
  atlas.Add("panel", UP::Panel, {84, 84, 84, 84});
  atlas.Add("panel_inner", UP::PanelInner, {40, 40, 40, 40});
  atlas.Add("panel_title", UP::TitleRibbon, {120, 0, 120, 0});
  atlas.Add("backdrop", [](double s) { return UP::White(16, 0, s); }, {4, 4, 4, 4});
  atlas.Add("white_round", [](double s) { return UP::White(64, 22, s); }, {26, 26, 26, 26});
  atlas.Add("card", UP::Card, {56, 56, 56, 56});
  atlas.Add("select_frame", UP::SelectFrame, {56, 56, 56, 56});
  // Both tab states come from one painter and differ in the flag alone; their four border numbers
  // must stay equal if the two are to be swapped in place.
  atlas.Add("tab_on", [](double s) { return UP::Tab(true, s); }, {60, 20, 60, 56});
  atlas.Add("tab_off", [](double s) { return UP::Tab(false, s); }, {60, 20, 60, 56});
  atlas.Add("score_bg", UP::ScorePill, {46, 44, 46, 44});
  atlas.Add("badge", UP::CountBadge);
  // The icon's own name serves as the sprite name, so it must not clash with one added by hand
  // here. The closure copies the string.
  for (const std::string& name : IconPainter::Names()) {
    atlas.Add(name, [name](double s) { return IconPainter::Paint(name, s); });
  }
  // Holds a reference to the font, so the caller must keep it alive until the logo has been
  // rendered.
  atlas.Add("logo", [&font](double s) { return UP::Logo(font, s); });
  atlas.Add("shine", UP::Shine);
  atlas.Add("spinner", UP::Spinner);
  atlas.Add("seesaw", UP::SeesawPlank, {40, 30, 40, 30});
  atlas.Add("seesaw_pivot", UP::SeesawPivot);
  atlas.Add("wall", UP::Wall, {0, 40, 0, 40});
  atlas.Add("failline", UP::FailLine);
  atlas.Add("failline_glow", UP::FailGlow);
  atlas.Add("guide_hand", UP::GuideHand);
  atlas.Add("guide_arrow", UP::GuideArrow);
  return atlas;
}

// AdAtlas is left out on purpose of this list, as it belongs to another bundle; a new atlas for
// the main bundle has to be added here to be returned.
std::vector<AtlasBuilder> AtlasCatalog::All(const FontFace& font) {
  std::vector<AtlasBuilder> all;
  all.push_back(FruitAtlas());
  all.push_back(SkinFruitAtlas());
  all.push_back(SkinBgAtlas());
  all.push_back(GameBgAtlas());
  all.push_back(GameBottomBgAtlas());
  all.push_back(GameBgDesAtlas());
  all.push_back(UIAtlas(font));
  return all;
}

AtlasBuilder AtlasCatalog::AdAtlas(const FontFace& font) {
  using AP = AdCreativePainter;
  AtlasBuilder atlas("AdAtlas");
  // n is copied since it changes with the loop, while the font is referenced and must outlive the
  // builder. Numbering starts at 1, giving "banner_1" first.
  for (int n = 1; n <= AP::kBanners; ++n)
    atlas.Add("banner_" + std::to_string(n), [n, &font](double s) { return AP::Banner(n, font, s); });
  atlas.Add("banner_tall", [&font](double s) { return AP::TallBanner(font, s); });
  atlas.Add("close", AP::Close);
  // Full-screen ads fill the phone, a pixel per unit: crisp on a 1080-wide screen. A page each,
  // decoded when that ad shows.
  for (int n = 1; n <= AP::kFullScreens; ++n) {
    // The banners and the close button were added before this first BeginPage, so they are kept
    // apart from the full-screen pictures.
    atlas.BeginPage();
    atlas.Add("full_" + std::to_string(n), [n, &font](double s) { return AP::FullScreen(n, font, s); });
  }
  return atlas;
}

}  // namespace ContentGen
