#pragma once
#include <map>
#include <memory>
#include <string>

#include "Platform/Core/Log.h"
#include "Platform/Core/TypeName.h"
#include "Scripts/Framework/EventCenter/E_EventType.h"
#include "Scripts/Framework/EventCenter/EventInfo.h"
#include "Scripts/Framework/Singleton/BaseManager.h"

template <class... Payload>
std::string EventInfo<Payload...>::ShapeName() const {
  if constexpr (sizeof...(Payload) == 0) {
    return "none";
  } else {
    return (Platform::TypeName<Payload>() + ...);
  }
}

// The publish/subscribe hub. The first listener added for an event fixes its payload shape
// (none, or one value of an exact type); adds, removes and raises of another shape are logged
// and refused. Listeners run at once, in the order they were added. Main thread only.
class EventCenter : public BaseManager<EventCenter> {
 public:
  template <class... Payload>
  void AddEventListener(E_EventType eventName, Callback<Payload...> action) {
    static_assert(sizeof...(Payload) <= 1, "an event carries at most one payload value");
    auto it = eventDic.find(eventName);
    if (it == eventDic.end()) {
      eventDic.emplace(eventName, std::make_unique<EventInfo<Payload...>>(std::move(action)));
      return;
    }
    if (auto* info = Matching<Payload...>(eventName, *it->second, "add a listener to")) info->Add(std::move(action));
  }

  template <class... Payload>
  void RemoveEventListener(E_EventType eventName, const Callback<Payload...>& action) {
    auto it = eventDic.find(eventName);
    if (it == eventDic.end()) return;
    if (auto* info = Matching<Payload...>(eventName, *it->second, "remove a listener from")) info->Remove(action);
  }

  void EventTrigger(E_EventType eventName) { Raise<>(eventName); }

  template <class T>
  void EventTrigger(E_EventType eventName, T info) {
    Raise<T>(eventName, std::move(info));
  }

  // Removes every entry (and so every fixed shape).
  void Clear() { eventDic.clear(); }
  // Removes the entry of one event.
  void Claer(E_EventType eventName) { eventDic.erase(eventName); }

 private:
  friend class BaseManager<EventCenter>;
  EventCenter() = default;

  template <class... Payload, class... Args>
  void Raise(E_EventType eventName, Args&&... args) {
    auto it = eventDic.find(eventName);
    if (it == eventDic.end()) return;
    if (auto* info = Matching<Payload...>(eventName, *it->second, "raise")) info->Raise(std::forward<Args>(args)...);
  }

  template <class... Payload>
  EventInfo<Payload...>* Matching(E_EventType eventName, EventInfoBase& entry, const char* what) {
    if (entry.Shape() == typeid(EventInfo<Payload...>)) return static_cast<EventInfo<Payload...>*>(&entry);
    std::string wanted = "none";
    if constexpr (sizeof...(Payload) > 0) wanted = (Platform::TypeName<Payload>() + ...);
    Platform::Log::Error("EventCenter: cannot " + std::string(what) + " event " +
                         std::to_string(static_cast<int>(eventName)) + " with payload " + wanted + ": its payload is " +
                         entry.ShapeName());
    return nullptr;
  }

  std::map<E_EventType, std::unique_ptr<EventInfoBase>> eventDic;
};
