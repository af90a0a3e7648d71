#include "Scripts/Framework/FrameworkComponents.h"

#include "Platform/Assets/ComponentRegistry.h"
#include "Scripts/Framework/Music/SoundObj.h"
#include "Scripts/Framework/Pool/PoolObj.h"
#include "Scripts/Framework/UI/OutlineEx.h"

namespace {

const Platform::FieldTable& PoolObjFields() {
  static const Platform::RecordFields<PoolObj> table = Platform::RecordFields<PoolObj>().Add("maxNum", &PoolObj::maxNum);
  return table;
}

// SoundObj finds its audio player when it wakes; it has nothing to set.
const Platform::FieldTable& SoundObjFields() {
  static const Platform::RecordFields<SoundObj> table;
  return table;
}

}  // namespace

void RegisterFrameworkComponents() {
  Platform::ComponentRegistry::Register<PoolObj>("PoolObj", PoolObjFields());
  Platform::ComponentRegistry::Register<SoundObj>("SoundObj", SoundObjFields());
  Platform::ComponentRegistry::Register<OutlineEx>("OutlineEx", OutlineEx::Fields());
}
