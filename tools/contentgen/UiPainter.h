#pragma once
#include <string>

#include "tools/contentgen/Canvas.h"
#include "tools/contentgen/Color.h"
#include "tools/contentgen/FontFace.h"

namespace ContentGen {

// The UI's frames and pieces, each drawn at `scale` of its nominal size in pixels. The nine-slice
// borders of the stretchable ones are listed with their sizes in AtlasCatalog.
class UiPainter {
 public:
  // A rounded button face with a darker lip below, 200 x 120; pressed looks come from tinting.
  static Canvas Button(const Color& c, double scale);
  // A round icon button, 140 x 140.
  static Canvas RoundButton(const Color& c, double scale);
  // The panel frame: cream inside, a coloured rim and a soft drop shadow, 240 x 240.
  static Canvas Panel(double scale);
  // A lighter inset area inside panels, 120 x 120.
  static Canvas PanelInner(double scale);
  // The title ribbon across a panel's top, 520 x 140.
  static Canvas TitleRibbon(double scale);
  // A plain white square (for the dimming backdrop), 16 x 16.
  static Canvas White(int size, double radius, double scale);
  // An item card, 160 x 160; the selection frame laid over an item, 160 x 160.
  static Canvas Card(double scale);
  static Canvas SelectFrame(double scale);
  // Tabs, 220 x 110: selected and not.
  static Canvas Tab(bool selected, double scale);
  // A dark translucent pill behind numbers, 200 x 90; a small red count badge, 64 x 64.
  static Canvas ScorePill(double scale);
  static Canvas CountBadge(double scale);
  // The loading screen's logo, 960 x 600.
  static Canvas Logo(const FontFace& font, double scale);
  // Rays behind the watermelon, 900 x 900; the loading spinner, 128 x 128.
  static Canvas Shine(double scale);
  static Canvas Spinner(double scale);
  // Play-field pieces: the seesaw plank (900 x 70) and its stand (200 x 170), a box wall
  // (60 x 240), the fail line (1040 x 24) and the soft red glow it warns with (256 x 128), the
  // guide's hand (200 x 230) and arrow (220 x 120).
  static Canvas SeesawPlank(double scale);
  static Canvas SeesawPivot(double scale);
  static Canvas Wall(double scale);
  static Canvas FailLine(double scale);
  static Canvas FailGlow(double scale);
  static Canvas GuideHand(double scale);
  static Canvas GuideArrow(double scale);
};

}  // namespace ContentGen
