#pragma once
#include <functional>
#include <vector>

#include "Platform/Core/WeakRef.h"
#include "Scripts/Framework/UI/BasePanel.h"
#include "Scripts/Framework/UI/BasePanelInfo.h"

// The entry of panel class T: the instance once made, and the callers waiting for it.
template <class T>
class PanelInfo : public BasePanelInfo {
 public:
  BasePanel* Panel() const override { return panel.Get(); }

  Platform::WeakRef<T> panel;
  std::vector<std::function<void(T*)>> callBack;
};
