/*
 * Checks the event table: listeners are added per event type, run in order by EventTrigger, and
 * removed by passing an equal callback. An event's first listener fixes its shape, meaning the
 * payload type, and later calls with another shape are refused with one logged error each. The
 * tests cover callback equality, how long a shape lasts, and changes made while an event is being
 * raised. No frames are needed, since a raise runs its listeners before it returns.
 */
#include <string>
#include <type_traits>
#include <vector>

#include "Scripts/Framework/EventCenter/EventCenter.h"
#include "TestSupport.h"

namespace {

using E = E_EventType;

// A panel-like listener: its methods are the listeners, removed by naming them again.
struct Listener {
  std::vector<std::string> heard;
  void OnScore(int value) { heard.push_back("score " + std::to_string(value)); }
  void OnOther(int value) { heard.push_back("other " + std::to_string(value)); }
  void OnPlain() { heard.push_back("plain"); }
};

// Registers one lambda for itself: every Tally's listener is the same function.
struct Tally {
  int calls = 0;
  // Makes a new Callback on each call. The lambda has the same type for every Tally, so only the
  // owner passed to Bind tells two of them apart, and a later call can serve to remove the
  // listener added by an earlier one.
  Callback<> Listener() {
    return Callback<>::Bind(this, [this] { ++calls; });
  }
};

class Events : public ::testing::Test {
 protected:
  LogRecorder log;
  EventCenter& events = *EventCenter::Instance();
  Listener listener;
};

TEST_F(Events, ListenersRunInOrderWithThePayloadAndTwiceWhenAddedTwice) {
  events.AddEventListener(E::E_AddScore, Callback<int>(&listener, &Listener::OnScore));
  events.AddEventListener(E::E_AddScore, Callback<int>(&listener, &Listener::OnOther));
  events.AddEventListener(E::E_AddScore, Callback<int>(&listener, &Listener::OnScore));
  events.EventTrigger(E::E_AddScore, 7);
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"score 7", "other 7", "score 7"}));

  listener.heard.clear();
  events.RemoveEventListener(E::E_AddScore, Callback<int>(&listener, &Listener::OnScore));
  events.EventTrigger(E::E_AddScore, 1);
  // The list was score, other, score. Had the first match been removed, the order would now be
  // other, score.
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"score 1", "other 1"})) << "the last-added one went";
}

TEST_F(Events, EqualityIsBySameMethodOnSameObject) {
  Listener other;
  events.AddEventListener(E::E_PointUp, Callback<>(&listener, &Listener::OnPlain));
  events.RemoveEventListener(E::E_PointUp, Callback<>(&other, &Listener::OnPlain));
  events.EventTrigger(E::E_PointUp);
  EXPECT_EQ(listener.heard.size(), 1u) << "another object's method is another listener";
}

TEST_F(Events, TwoObjectsWithTheSameLambdaHoldTwoListenersAndRemovingOneLeavesTheOther) {
  Tally first;
  Tally second;
  events.AddEventListener(E::E_PointDown, first.Listener());
  events.AddEventListener(E::E_PointDown, second.Listener());
  // Passes a freshly made callback, not the one that was added, so removal has to compare owner
  // and function.
  events.RemoveEventListener(E::E_PointDown, first.Listener());
  events.EventTrigger(E::E_PointDown);
  EXPECT_EQ(first.calls, 0);
  EXPECT_EQ(second.calls, 1);
  events.RemoveEventListener(E::E_PointDown, first.Listener());  // not there any more
  events.EventTrigger(E::E_PointDown);
  EXPECT_EQ(second.calls, 2);
  // A lambda without an owner is no listener at all: it has no identity to remove it by.
  auto bare = [] {};
  // The extra parentheses keep the macro from splitting its argument at the comma inside the
  // template brackets.
  EXPECT_FALSE((std::is_convertible_v<decltype(bare), Callback<>>));
  // The line above rules out implicit conversion, this one explicit construction too.
  EXPECT_FALSE((std::is_constructible_v<Callback<>, decltype(bare)>));
}

TEST_F(Events, RaisingOrRemovingWithoutAnEntryDoesNothing) {
  events.EventTrigger(E::E_GameEnd);
  events.RemoveEventListener(E::E_GameEnd, Callback<>(&listener, &Listener::OnPlain));
  // No entry was made: a payload listener may still fix the shape.
  events.AddEventListener(E::E_GameEnd, Callback<int>(&listener, &Listener::OnScore));
  events.EventTrigger(E::E_GameEnd, 3);
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"score 3"}));
  EXPECT_TRUE(log.errors().empty());
}

TEST_F(Events, TheFirstListenerFixesTheShapeEvenAfterTheLastIsRemoved) {
  const Callback<int> score(&listener, &Listener::OnScore);
  events.AddEventListener(E::E_FreshSkinPanel, score);
  // The list is empty now, but the entry and its int shape stay, which the refusals below depend
  // on.
  events.RemoveEventListener(E::E_FreshSkinPanel, score);
  events.EventTrigger(E::E_FreshSkinPanel, 1);
  EXPECT_TRUE(listener.heard.empty());

  struct Case {
    const char* what;
    std::function<void()> act;
  };
  // The actions are stored as lambdas so that the log can be measured around each one. Each must
  // add exactly one error.
  const std::vector<Case> refused = {
      {"add without payload",
       [&] { events.AddEventListener(E::E_FreshSkinPanel, Callback<>(&listener, &Listener::OnPlain)); }},
      {"add float",
       [&] { events.AddEventListener(E::E_FreshSkinPanel, Callback<float>::Bind(&listener, [](float) {})); }},
      {"raise without payload", [&] { events.EventTrigger(E::E_FreshSkinPanel); }},
      {"raise float", [&] { events.EventTrigger(E::E_FreshSkinPanel, 1.0f); }},
      {"remove without payload",
       [&] { events.RemoveEventListener(E::E_FreshSkinPanel, Callback<>(&listener, &Listener::OnPlain)); }},
  };
  for (const Case& c : refused) {
    const size_t before = log.errors().size();
    c.act();
    EXPECT_EQ(log.errors().size(), before + 1) << c.what;
  }
  events.AddEventListener(E::E_FreshSkinPanel, score);
  events.EventTrigger(E::E_FreshSkinPanel, 4);
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"score 4"})) << "refusals left the entry as it was";
}

TEST_F(Events, ClearAndClaerForgetShapes) {
  events.AddEventListener(E::E_AddScore, Callback<int>(&listener, &Listener::OnScore));
  events.AddEventListener(E::E_AddFruit, Callback<int>(&listener, &Listener::OnScore));
  // Forgets this one event. E_AddFruit keeps its int shape until Clear below, and without these
  // calls both of the plain listeners would be refused.
  events.Claer(E::E_AddScore);
  events.AddEventListener(E::E_AddScore, Callback<>(&listener, &Listener::OnPlain));
  events.EventTrigger(E::E_AddScore);
  events.Clear();
  events.AddEventListener(E::E_AddFruit, Callback<>(&listener, &Listener::OnPlain));
  events.EventTrigger(E::E_AddFruit);
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"plain", "plain"}));
  EXPECT_TRUE(log.errors().empty());
}

TEST_F(Events, ARaiseUsesTheListAsItWasWhenItStarted) {
  int late = 0;
  const Callback<> lateListener = Callback<>::Bind(&late, [&] { ++late; });
  // Adds a listener to the very event being raised, so the raise must not walk a list that changes
  // under it.
  const Callback<> adder = Callback<>::Bind(&listener, [&] {
    listener.heard.push_back("adder");
    events.AddEventListener(E::E_PointDown, lateListener);
  });
  events.AddEventListener(E::E_PointDown, adder);
  events.EventTrigger(E::E_PointDown);
  EXPECT_EQ(late, 0);
  // Without this removal the second raise would run adder again and put another lateListener on
  // the list.
  events.RemoveEventListener(E::E_PointDown, adder);
  events.EventTrigger(E::E_PointDown);
  // The one lateListener added during the first raise runs now, for the first time.
  EXPECT_EQ(late, 1);
}

}  // namespace
