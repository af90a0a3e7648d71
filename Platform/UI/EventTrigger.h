#pragma once
#include <memory>
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/UI/PointerEventData.h"
#include "Platform/UI/UIEvent.h"

namespace Platform {

// Per-object pointer event dispatcher: entries of callbacks by event kind. It takes only the
// kinds it has entries for, so a trigger for clicks on an item in a scroll view does not keep
// the drag from the scroll view.
class EventTrigger : public Component {
 public:
  struct Entry {
    EventTriggerType eventID = EventTriggerType::PointerClick;
    UIEvent<PointerEventData&> callback;
  };

  // Adds a new entry of that kind with `callBack` as its first listener.
  Entry& AddEntry(EventTriggerType kind, UIEvent<PointerEventData&>::Listener callBack);
  bool Handles(EventTriggerType kind) const;
  // Calls the callbacks of every entry of that kind.
  void Invoke(EventTriggerType kind, PointerEventData& data);

  // Entries in the order added.
  std::vector<Entry*> entries() const;

  bool WantsFrameCalls() const override { return false; }

 private:
  std::vector<std::unique_ptr<Entry>> entries_;
};

}  // namespace Platform
