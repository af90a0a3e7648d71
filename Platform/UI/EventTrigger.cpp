/*
 * Keeps a list of callback entries by event kind and runs the matching ones, in the order added,
 * when an event of that kind is passed to Invoke.
 */
#include "Platform/UI/EventTrigger.h"

namespace Platform {

EventTrigger::Entry& EventTrigger::AddEntry(EventTriggerType kind, UIEvent<PointerEventData&>::Listener callBack) {
  // Allocated on its own so that the returned reference stays valid when entries_ grows.
  auto entry = std::make_unique<Entry>();
  entry->eventID = kind;
  if (callBack) entry->callback.AddListener(std::move(callBack));
  entries_.push_back(std::move(entry));
  return *entries_.back();
}

bool EventTrigger::Handles(EventTriggerType kind) const {
  for (const auto& entry : entries_)
    if (entry->eventID == kind) return true;
  return false;
}

void EventTrigger::Invoke(EventTriggerType kind, PointerEventData& data) {
  // A callback may add entries; those wait for the next event.
  const size_t count = entries_.size();
  // Indexed, since a push_back from a callback may reallocate the vector and invalidate iterators.
  for (size_t i = 0; i < count && i < entries_.size(); ++i)
    if (entries_[i]->eventID == kind) entries_[i]->callback.Invoke(data);
}

std::vector<EventTrigger::Entry*> EventTrigger::entries() const {
  std::vector<Entry*> out;
  for (const auto& entry : entries_) out.push_back(entry.get());
  return out;
}

}  // namespace Platform
