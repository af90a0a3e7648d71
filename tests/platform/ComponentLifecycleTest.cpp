/*
 * Checks when components receive their lifecycle hooks, and how objects, scenes and lookups by
 * type behave as frames pass. Most hook tests attach a component that writes the name of each hook
 * to a shared list, step the engine with Frames, and compare the list with the expected order.
 * Clearing the list between steps limits an expectation to what happened since. Destruction is
 * only requested at first and carried out when a frame runs, so the tests step a frame before they
 * look for its result. The scene tests register small builder functions by name and load them, at
 * once or over several frames.
 */
#include <memory>
#include <string>
#include <vector>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/World.h"
#include "TestSupport.h"

using namespace Platform;

namespace {

// Writes every hook it receives to a shared journal.
class Journal : public Component {
 public:
  explicit Journal(std::shared_ptr<std::vector<std::string>> out, std::string tag = "")
      : out_(out), tag_(std::move(tag)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  // The flag is turned into one of two words, so the journal shows the direction of a change as
  // well as its place in the order.
  void OnApplicationFocus(bool focus) override { Note(focus ? "Focus" : "Unfocus"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

 private:
  // Tag and hook name are joined without a separator, so a tag brings its own: "child." gives
  // "child.Update".
  void Note(const std::string& what) { out_->push_back(tag_ + what); }
  // Shared, since teardown of the world still reports hooks after a test's locals are gone.
  std::shared_ptr<std::vector<std::string>> out_;
  std::string tag_;
};

using Lines = std::vector<std::string>;

class ComponentLifecycle : public EngineTest {};

TEST_F(ComponentLifecycle, HooksRunInFrameOrderAndStartComesBeforeTheFirstUpdate) {
  auto journalPtr = std::make_shared<Lines>();
  Lines& journal = *journalPtr;
  GameObject::Create("a")->AddComponent<Journal>(journalPtr);
  // No frame has run yet: on an active object both hooks come from within AddComponent itself.
  EXPECT_EQ(journal, (Lines{"Awake", "OnEnable"}));
  Frames(1);
  // Start waits for the first frame, and there it comes ahead of FixedUpdate as well as Update.
  EXPECT_EQ(journal, (Lines{"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate"}));
}

TEST_F(ComponentLifecycle, DisabledOrInactiveComponentsGetNoFrameCalls) {
  auto journalPtr = std::make_shared<Lines>();
  Lines& journal = *journalPtr;
  GameObject* object = GameObject::Create("a");
  auto* component = object->AddComponent<Journal>(journalPtr);
  component->SetEnabled(false);
  Frames(2);
  // Two frames have passed and even Start is missing, since the component was disabled before its
  // first frame.
  EXPECT_EQ(journal, (Lines{"Awake", "OnEnable", "OnDisable"}));

  journal.clear();
  component->SetEnabled(true);
  // No frame runs between enabling the component and deactivating its object, so the journal gets
  // just the pair of hooks. Awake does not come again; it already ran when the component was
  // added.
  object->SetActive(false);
  Frames(1);
  EXPECT_EQ(journal, (Lines{"OnEnable", "OnDisable"}));
  // The component's own switch is on here; the answer is false because of its inactive object.
  EXPECT_FALSE(component->isActiveAndEnabled());
}

TEST_F(ComponentLifecycle, ComponentOnAnInactiveObjectAwakesWhenTheObjectIsActivated) {
  auto journalPtr = std::make_shared<Lines>();
  Lines& journal = *journalPtr;
  GameObject* parent = GameObject::Create("parent");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("child", parent->transform());
  child->AddComponent<Journal>(journalPtr);
  // Not even Awake has run. The child's own flag is on, but its parent keeps it inactive in the
  // hierarchy, and that holds the hooks back.
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  // Activating the parent reaches down to the child's component and runs both hooks before
  // SetActive returns, with no frame needed.
  EXPECT_EQ(journal, (Lines{"Awake", "OnEnable"}));
  EXPECT_TRUE(child->activeInHierarchy());
}

TEST_F(ComponentLifecycle, DestroyIsDeferredToTheEndOfTheFrameAndEmptiesWeakRefs) {
  auto journalPtr = std::make_shared<Lines>();
  Lines& journal = *journalPtr;
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent->transform());
  auto* childJournal = child->AddComponent<Journal>(journalPtr, "child.");
  // This frame gets Start out of the way, so that after the clear the journal holds only the hooks
  // of the frame in which the object goes.
  Frames(1);
  journal.clear();

  // Later checks go through weak references, because the raw pointers to the parent, the child and
  // its component dangle once the frame has removed them.
  WeakRef<GameObject> parentRef = parent;
  WeakRef<Journal> childRef = childJournal;
  Destroy(parent);
  EXPECT_TRUE(parentRef) << "still there until the frame ends";
  EXPECT_TRUE(childRef);
  Frames(1);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef) << "children go with their parent";
  // An object marked for destruction still gets its full round of frame calls; OnDisable and
  // OnDestroy follow at the end.
  EXPECT_EQ(journal,
            (Lines{"child.FixedUpdate", "child.Update", "child.LateUpdate", "child.OnDisable", "child.OnDestroy"}));
  EXPECT_EQ(GameObject::Find("child"), nullptr);
}

TEST_F(ComponentLifecycle, DestroyingOneComponentKeepsItsObject) {
  auto journalPtr = std::make_shared<Lines>();
  Lines& journal = *journalPtr;
  GameObject* object = GameObject::Create("a");
  auto* component = object->AddComponent<Journal>(journalPtr);
  Destroy(component);
  Destroy(component);  // a second request changes nothing
  Frames(1);
  EXPECT_EQ(object->GetComponent<Journal>(), nullptr);
  EXPECT_EQ(GameObject::Find("a"), object);
  // Only OnDestroy is counted. A count of two would mean that the repeated request had been
  // carried out as well.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "OnDestroy"), 1);
}

// Whether any object wants its stays' contact points follows the hearers alive, however they go:
// one component of two taken off, a whole object destroyed, a scene unloaded.
TEST_F(ComponentLifecycle, WhetherAnyObjectWantsStayPointsFollowsTheHearersAlive) {
  // Leaves WantsStayContactPoints at its default, which counts as wanting the points, as the
  // checks below show.
  struct PointHearer : Component {
    bool WantsContactStays() const override { return true; }
  };
  // Hears stays but declines their points, so on its own it must not turn the answer to true.
  struct BlindHearer : Component {
    bool WantsContactStays() const override { return true; }
    bool WantsStayContactPoints() const override { return false; }
  };
  World& world = engine.world();
  // Registering only stores the builder. It runs when the scene is loaded, which is why the answer
  // is still false just below.
  world.RegisterScene("Pile", [] { GameObject::Create("inScene")->AddComponent<PointHearer>(); });
  world.RegisterScene("Empty", [] {});
  EXPECT_FALSE(GameObject::anyHearsStayContactPoints());

  GameObject* a = GameObject::Create("a");
  a->AddComponent<BlindHearer>();
  EXPECT_FALSE(GameObject::anyHearsStayContactPoints()) << "a hearer that wants no points";
  auto* first = a->AddComponent<PointHearer>();
  auto* second = a->AddComponent<PointHearer>();
  GameObject* b = GameObject::Create("b");
  b->AddComponent<PointHearer>();
  EXPECT_TRUE(GameObject::anyHearsStayContactPoints());
  // Of three hearers this leaves one, the second on a. A plain flag cleared by the first removal
  // would fail the next check, whereas a count of those alive passes.
  Destroy(first);
  Destroy(b);
  Frames(1);
  EXPECT_TRUE(GameObject::anyHearsStayContactPoints()) << "a still has one";
  Destroy(second);
  Frames(1);
  EXPECT_FALSE(GameObject::anyHearsStayContactPoints());

  ASSERT_TRUE(world.LoadScene("Pile"));
  EXPECT_TRUE(GameObject::anyHearsStayContactPoints());
  // No frame is run here: the old scene's objects, and their share in the answer, are gone by the
  // time LoadScene returns.
  ASSERT_TRUE(world.LoadScene("Empty"));
  EXPECT_FALSE(GameObject::anyHearsStayContactPoints()) << "the scene's object went with it";
}

// Component kinds for the lookups by type: a final type is matched by its exact type, others
// through their class tree, and the answer must be the same either way.
class Base : public Component {};
class Derived final : public Base {};
class Sealed final : public Component {};
// Added to the object first, so a lookup for another type has to pass over a component that does
// not match.
class Other : public Component {};
struct IListens {
  virtual ~IListens() = default;
};
// The interface first, so that the Component part does not start where the object does.
class Listener final : public IListens, public Component {};

TEST_F(ComponentLifecycle, ComponentsAreFoundByTheirOwnTypeOrABaseOfIt) {
  GameObject* object = GameObject::Create("a");
  object->AddComponent<Other>();
  auto* derived = object->AddComponent<Derived>();
  auto* listener = object->AddComponent<Listener>();
  auto* sealed = object->AddComponent<Sealed>();
  auto* secondSealed = object->AddComponent<Sealed>();
  GameObject* child = GameObject::Create("child", object->transform());
  auto* childSealed = child->AddComponent<Sealed>();

  EXPECT_EQ(object->GetComponent<Base>(), derived);
  EXPECT_EQ(object->GetComponent<Derived>(), derived);
  EXPECT_EQ(object->GetComponent<Listener>(), listener);
  // The component is held as a Component but asked for as its interface, so the address has to be
  // adjusted. The static_cast gives the address expected for the interface part.
  EXPECT_EQ(object->GetComponent<IListens>(), static_cast<IListens*>(listener));
  // With two of a kind on the object, the one added first is returned.
  EXPECT_EQ(object->GetComponent<Sealed>(), sealed);
  EXPECT_EQ(child->GetComponent<Derived>(), nullptr);
  EXPECT_EQ(ComponentAs<Sealed>(nullptr), nullptr);
  EXPECT_EQ(ComponentAs<Sealed>(derived), nullptr);
  EXPECT_EQ(ComponentAs<Derived>(static_cast<Component*>(derived)), derived);
  std::vector<Sealed*> all;
  object->GetComponentsInChildren(all);
  // The object's own components come first, in the order they were added, followed by those of its
  // child.
  EXPECT_EQ(all, (std::vector<Sealed*>{sealed, secondSealed, childSealed}));

  // One on its way out is passed over, before the end of the frame removes it.
  Destroy(sealed);
  EXPECT_EQ(object->GetComponent<Sealed>(), secondSealed);
  EXPECT_EQ(object->GetComponentInChildren<Sealed>(), secondSealed);
  Frames(1);
  EXPECT_EQ(object->GetComponent<Sealed>(), secondSealed);
}

TEST_F(ComponentLifecycle, FocusAndBackgroundReachActiveComponents) {
  auto journalPtr = std::make_shared<Lines>();
  Lines& journal = *journalPtr;
  GameObject::Create("a")->AddComponent<Journal>(journalPtr);
  Frames(1);
  journal.clear();
  engine.SetFocus(false);
  engine.SetBackground(true);
  engine.SetBackground(true);  // no change, no message
  engine.SetBackground(false);
  engine.SetFocus(true);
  // The messages arrive within the calls, with no frame run in between, so their order is simply
  // that of the calls.
  EXPECT_EQ(journal, (Lines{"Unfocus", "Pause", "Resume", "Focus"}));
  EXPECT_TRUE(Application::isFocused());
  EXPECT_FALSE(Application::isInBackground());
}

TEST_F(ComponentLifecycle, ObjectsMarkedToSurviveOutliveSceneLoads) {
  World& world = engine.world();
  world.RegisterScene("One", [] { GameObject::Create("fromOne"); });
  world.RegisterScene("Two", [] { GameObject::Create("fromTwo"); });
  ASSERT_TRUE(world.LoadScene("One"));
  GameObject* keeper = GameObject::Create("keeper");
  GameObject* keeperChild = GameObject::Create("keeperChild", keeper->transform());
  DontDestroyOnLoad(keeperChild);  // marks the whole tree from its root
  // Held weakly, because the second load deletes this object and the test must still be able to
  // ask about it.
  WeakRef<GameObject> fromOne = GameObject::Find("fromOne");

  ASSERT_TRUE(world.LoadScene("Two"));
  EXPECT_FALSE(fromOne);
  EXPECT_EQ(GameObject::Find("keeper"), keeper);
  EXPECT_EQ(GameObject::Find("keeperChild"), keeperChild);
  EXPECT_NE(GameObject::Find("fromTwo"), nullptr);
  EXPECT_EQ(world.activeSceneName(), "Two");
}

TEST_F(ComponentLifecycle, AsyncSceneLoadFinishesOverSeveralFramesWithRisingProgress) {
  World& world = engine.world();
  world.RegisterScene("Next", [] { GameObject::Create("next"); });
  AsyncOperationPtr operation = world.LoadSceneAsync("Next");
  ASSERT_TRUE(operation);
  std::vector<float> progress;
  int frames = 0;
  // The limit of 100 frames makes a load that never finishes fail the assertion below instead of
  // hanging the test.
  while (!operation->isDone && frames < 100) {
    progress.push_back(operation->progress);
    // The scene's objects must not appear while the load is still under way, only once it is done.
    EXPECT_EQ(GameObject::Find("next"), nullptr);
    Frames(1);
    ++frames;
  }
  ASSERT_TRUE(operation->isDone);
  EXPECT_GT(frames, 1);
  EXPECT_EQ(operation->progress, 1.0f);
  // Equal neighbours count as sorted, so progress may stand still for a frame but may not fall.
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_NE(GameObject::Find("next"), nullptr);
}

TEST_F(ComponentLifecycle, UnknownSceneLogsAnErrorAndLoadsNothing) {
  EXPECT_FALSE(engine.world().LoadScene("Nowhere"));
  EXPECT_EQ(engine.world().LoadSceneAsync("Nowhere"), nullptr);
  // Two failed loads, two errors. The assertion stops the test before the first entry is read from
  // a list that might be empty.
  ASSERT_EQ(log.errors().size(), 2u);
  EXPECT_NE(log.errors()[0].find("Nowhere"), std::string::npos);
}

TEST_F(ComponentLifecycle, FixedStepsFollowScaledTime) {
  auto journalPtr = std::make_shared<Lines>();
  Lines& journal = *journalPtr;
  GameObject::Create("a")->AddComponent<Journal>(journalPtr);
  Frames(1);
  // Counts in the journal as it stands at the moment of the call, so each clear starts the count
  // from zero.
  auto fixedSteps = [&] { return std::count(journal.begin(), journal.end(), "FixedUpdate"); };
  journal.clear();
  Frames(60);
  EXPECT_EQ(fixedSteps(), 60) << "one step per 1/60 s frame";
  journal.clear();
  Time::SetTimeScale(0);
  Frames(30);
  EXPECT_EQ(fixedSteps(), 0) << "time scale 0 freezes physics";
  journal.clear();
  Time::SetTimeScale(0.5f);
  Frames(60);
  // Sixty frames of 1/60 s at half speed are 0.5 s of scaled time, which holds 30 steps of 1/60 s.
  EXPECT_EQ(fixedSteps(), 30);
}

}  // namespace
