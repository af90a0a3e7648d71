#include "Scripts/Framework/FrameworkComponents.h"

#include "Platform/Assets/ComponentRegistry.h"
#include "Scripts/Framework/Pool/PoolObj.h"

namespace {

const Platform::FieldTable& PoolObjFields() {
  static const Platform::RecordFields<PoolObj> table = Platform::RecordFields<PoolObj>().Add("maxNum", &PoolObj::maxNum);
  return table;
}

}  // namespace

void RegisterFrameworkComponents() { Platform::ComponentRegistry::Register<PoolObj>("PoolObj", PoolObjFields()); }
