#pragma once

namespace Platform {

// Teaches the asset bundles this folder's asset types: Texture from "png" and "jpg" entries
// (the default for them), SpriteAtlas from a "json" frame table together with the "png" page of
// the same name (read by type only; a "json" entry read by name alone stays a text), and Font
// from "ttf" entries (decoded on the main thread). Safe to call more than once; start-up calls it
// before the first bundle read.
class RenderAssetTypes {
 public:
  static void Register();
};

}  // namespace Platform
