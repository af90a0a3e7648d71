#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Platform {

// A list of listeners a control calls (a click, a new value). Listeners added or removed while
// it is being invoked take effect from the next invocation; one removed meanwhile is not called.
template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns an id for RemoveListener.
  int AddListener(Listener listener) {
    const int id = nextId_++;
    listeners_.push_back({id, std::make_shared<Listener>(std::move(listener))});
    return id;
  }
  void RemoveListener(int id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
      if (it->first == id) {
        listeners_.erase(it);
        return;
      }
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  void Invoke(Args... args) {
    if (listeners_.empty()) return;
    const auto snapshot = listeners_;
    for (const auto& [id, listener] : snapshot) {
      if (!Registered(id)) continue;
      if (*listener) (*listener)(args...);
    }
  }

 private:
  bool Registered(int id) const {
    for (const auto& entry : listeners_)
      if (entry.first == id) return true;
    return false;
  }

  std::vector<std::pair<int, std::shared_ptr<Listener>>> listeners_;
  int nextId_ = 1;
};

}  // namespace Platform
