#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "Scripts/Framework/Event/Callback.h"

// One entry of the event center: the listeners of one event and, through its type, the payload
// shape the event has. The listener list is a value: every change makes a new list, so a raise
// in progress keeps the list it started with.
class EventInfoBase {
 public:
  virtual ~EventInfoBase() = default;
  // The payload type ("none" for events without payload), for error texts.
  virtual std::string ShapeName() const = 0;
  virtual const std::type_info& Shape() const = 0;
};

template <class... Payload>
class EventInfo : public EventInfoBase {
 public:
  using Listener = Callback<Payload...>;
  using List = std::vector<Listener>;

  explicit EventInfo(Listener first) : actions(std::make_shared<List>(List{std::move(first)})) {}

  std::string ShapeName() const override;
  const std::type_info& Shape() const override { return typeid(EventInfo); }

  void Add(Listener listener) {
    auto next = std::make_shared<List>(*actions);
    next->push_back(std::move(listener));
    actions = std::move(next);
  }

  // Removes the last-added equal listener, if any.
  void Remove(const Listener& listener) {
    auto it = std::find(actions->rbegin(), actions->rend(), listener);
    if (it == actions->rend()) return;
    auto next = std::make_shared<List>(*actions);
    next->erase(next->begin() + (std::distance(it, actions->rend()) - 1));
    actions = std::move(next);
  }

  template <class... Args>
  void Raise(Args&&... args) const {
    const std::shared_ptr<const List> snapshot = actions;
    for (const Listener& listener : *snapshot) listener(args...);
  }

  std::shared_ptr<const List> actions;
};
