#pragma once
#include <array>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeinfo>
#include <utility>

// A callable with an identity, so that listeners can be removed by passing "the same" one
// again: two callbacks are equal when they call the same function on the same target.
//   Callback<int>(this, &BattlePanel::AddScore)   a method of an object
//   Callback<>(&OnQuit)                           a free function
//   Callback<>::Bind(this, [this] { ... })        a lambda, identified by its type and its owner
// A lambda always names its owner: without one, two objects that register the same lambda would
// hold equal listeners, and removing one object's would remove the other's.
template <class... Args>
class Callback {
 public:
  Callback() = default;

  template <class T>
  Callback(T* target, void (T::*method)(Args...)) : target_(target), type_(&typeid(method)) {
    static_assert(sizeof(method) <= sizeof(Key));
    std::memcpy(key_.data(), &method, sizeof(method));
    call_ = [target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); };
  }

  // clang-format 14 joins a requires-clause to the declaration after it: these keep their layout.
  // clang-format off
  // A free function, and only that: a lambda without captures, which converts to one, still
  // needs its owner (Bind).
  template <class Function>
    requires(std::is_same_v<Function, void (*)(Args...)>)
  Callback(Function function) : type_(&typeid(function)) {
    std::memcpy(key_.data(), &function, sizeof(function));
    call_ = function;
  }

  // Any other callable, owned by `owner`: equal to another of the same callable type with the
  // same owner. The owner is only an identity; it is never called or dereferenced.
  template <class Owner, class F>
    requires(std::is_invocable_v<F, Args...>)
  static Callback Bind(const Owner* owner, F&& function) {
    Callback callback;
    callback.target_ = owner;
    callback.type_ = &typeid(std::decay_t<F>);
    callback.call_ = std::forward<F>(function);
    return callback;
  }
  // clang-format on

  void operator()(Args... args) const {
    if (call_) call_(std::forward<Args>(args)...);
  }
  explicit operator bool() const { return static_cast<bool>(call_); }
  bool operator==(const Callback& other) const {
    return target_ == other.target_ && type_ && other.type_ && *type_ == *other.type_ && key_ == other.key_;
  }

 private:
  using Key = std::array<unsigned char, 2 * sizeof(void*)>;
  std::function<void(Args...)> call_;
  const void* target_ = nullptr;
  const std::type_info* type_ = nullptr;
  Key key_{};
};
