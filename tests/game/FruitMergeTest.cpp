/*
 * Drops fruits onto a small physics board and checks how equal ones merge: which place and stamp
 * survive, the order of events, and how locks and sleeping bodies delay a merge. The fixture
 * builds the board and floor, installs the fruit factory and listens to the merge events, which
 * fill `journal` and `added`. A test places fruits, runs frames and reads those lists back. Other
 * tests cover release gravity, restoring a saved fruit, reuse through the pool and leaving a
 * trigger. The last one fills a walled box with its own engine and no fixture.
 */
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <cmath>
#include "FruitTestSupport.h"
#include "Platform/Android/JavaBridge.h"
#include "Platform/Android/RecordingJavaBridge.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Random.h"
#include "Platform/Host/EngineSetup.h"
#include "Platform/Physics/BoxCollider2D.h"
#include "Platform/Physics/CircleCollider2D.h"
#include "Platform/Physics/Collision2D.h"
#include "Platform/Physics/Rigidbody2D.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/Framework/EventCenter/EventCenter.h"
#include "Scripts/Framework/Pool/PoolMgr.h"
#include "Scripts/Framework/Pool/PoolObj.h"
#include "Scripts/Framework/UI/UIMgr.h"
#include "Scripts/Game/Battle/FruitItem.h"
#include "Scripts/Game/Data/ConstValue.h"
#include "Scripts/Game/Data/GameDataMgr.h"
#include "Scripts/Game/UI/WatermelonPanel.h"
#include "Scripts/Game/Vibration/Vibration.h"
#include "TestSupport.h"

namespace {

using Platform::GameObject;
using Platform::Vector3;

using fruittest::MakeFruitObject;

class FruitMerge : public EngineTest {
 protected:
  FruitMerge() {
    Platform::EngineSetup::InstallStandardSubsystems(engine, Platform::EngineSetup::Audio::Silent);
    // The board: canvas units under a root scaled to world units, over a floor.
    board = GameObject::Create("Board");
    // One canvas unit is 0.01 world units here, so sizes are given in canvas units while positions
    // are set in world units.
    board->transform()->SetLocalScale({0.01f, 0.01f, 1});
    GameObject* floor = GameObject::Create("Floor", board->transform());
    floor->transform()->SetPosition({0, -5, 0});
    // 4000 by 100 units make 40 by 1 in the world; centred at -5, the floor's top lies at -4.5.
    // The tests derive their heights from it: a Fruit_3 placed at -3.95 has its centre 0.55 above
    // the floor.
    floor->AddComponent<Platform::BoxCollider2D>()->SetSize({4000, 100});

    // Must be in place before the first Drop. The factory counts the objects it builds in `made`,
    // which is how a test tells a reused fruit from a new one.
    fruittest::UseFruitFactory(&made);

    EventCenter& events = *EventCenter::Instance();
    events.AddEventListener(E_EventType::E_RecycleFruit, Callback<FruitItem*>::Bind(this, [this](FruitItem* f) {
                              journal.push_back("recycle " + std::to_string(f->Order));
                            }));
    events.AddEventListener(E_EventType::E_AddFruit, Callback<FruitItem*>::Bind(this, [this](FruitItem* f) {
                              journal.push_back("add " + FruitIdName(f->CurFruitId));
                              added.push_back(f);
                            }));
    events.AddEventListener(E_EventType::E_AddScore, Callback<int>::Bind(this, [this](int score) {
                              journal.push_back("score " + std::to_string(score));
                            }));
  }

  // A released fruit of `id` at a world position, taken from the pool as the play field does.
  FruitItem* Drop(E_FruitId id, float x, float y, int order) { return fruittest::DropFruit(board, id, x, y, order); }

  std::vector<FruitItem*> OnBoard() {
    std::vector<FruitItem*> fruits;
    board->GetComponentsInChildren(fruits);
    return fruits;
  }

  GameObject* board = nullptr;
  // One list for all three events, so that their order relative to each other can be checked, not
  // just their number.
  std::vector<std::string> journal;
  // Fruits announced by merges, in order. Tests that merge in several rounds clear it at the start
  // of each.
  std::vector<FruitItem*> added;
  int made = 0;
};

TEST_F(FruitMerge, TwoEqualFruitsBecomeTheNextAtTheOlderOnesPlace) {
  // The fruit with the higher stamp is dropped first, so the result can only come from Order and
  // not from the sequence of creation.
  FruitItem* younger = Drop(E_FruitId::Fruit_3, 0.55f, -3.95f, 7);
  FruitItem* older = Drop(E_FruitId::Fruit_3, -0.55f, -3.95f, 3);
  // Read before the frame runs, because afterwards the older fruit has been recycled.
  const Vector3 olderPlace = older->transform()->position();
  Frames(1);
  ASSERT_EQ(added.size(), 1u) << "one merge for the pair";
  FruitItem* fresh = added[0];
  EXPECT_EQ(fresh->CurFruitId, E_FruitId::Fruit_4);
  EXPECT_EQ(fresh->Order, 3) << "keeps the older stamp";
  EXPECT_NEAR(fresh->transform()->position().x, olderPlace.x, 0.05f);
  EXPECT_FALSE(younger->gameObject()->activeSelf());
  EXPECT_FALSE(older->gameObject()->activeSelf());
  // The new fruit is announced and scored before either old one is recycled, and the partner (7)
  // goes before the keeper (3).
  const std::vector<std::string> expected = {"add Fruit_4", "score 8", "recycle 7", "recycle 3"};
  EXPECT_EQ(journal, expected) << "partner recycled before keeper";
  EXPECT_TRUE(fresh->isLock) << "locked while it grows";
  // One frame into its pop from nothing: well on its way, not there yet.
  EXPECT_GT(fresh->transform()->localScale().x, 0.0f);
  EXPECT_LT(fresh->transform()->localScale().x, 0.5f * ConstValue::FruitScaleParam.at(E_FruitId::Fruit_4))
      << "grows from nothing";
  // Long enough for the growth to finish, which both releases the lock and leaves the exact final
  // scale.
  Seconds(0.85);
  EXPECT_FALSE(fresh->isLock);
  EXPECT_NEAR(fresh->transform()->localScale().x, ConstValue::FruitScaleParam.at(E_FruitId::Fruit_4), 1e-5f);
}

TEST_F(FruitMerge, OnEqualStampsTheFruitWhoseCheckRanKeepsItsPlace) {
  // The contact is told to one fruit of the pair by hand, so the test knows whose check ran.
  for (const bool leftChecks : {true, false}) {
    added.clear();
    // The two are 4 units apart and never touch on their own, so the contact built below is the
    // only cause of a merge.
    FruitItem* left = Drop(E_FruitId::Fruit_2, -2.0f, -4.1f, 5);
    FruitItem* right = Drop(E_FruitId::Fruit_2, 2.0f, -4.1f, 5);
    FruitItem* checking = leftChecks ? left : right;
    FruitItem* other = leftChecks ? right : left;
    const float place = checking->transform()->position().x;
    Platform::Collision2D contact;
    // Seen from the checking fruit, `collider` is the other side and `otherCollider` its own;
    // swapping them would make the fruit examine itself.
    contact.collider = other->gameObject()->GetComponent<Platform::CircleCollider2D>();
    contact.otherCollider = checking->gameObject()->GetComponent<Platform::CircleCollider2D>();
    checking->OnCollisionEnter2D(contact);
    Frames(1);
    ASSERT_EQ(added.size(), 1u) << (leftChecks ? "left" : "right");
    // Checked from both sides: the new fruit appears near -2 when the left one checks and near 2
    // when the right one does, so the side itself plays no part.
    EXPECT_NEAR(added[0]->transform()->position().x, place, 0.05f) << (leftChecks ? "left" : "right") << " checked";
    EXPECT_EQ(added[0]->Order, 5);
  }
}

TEST_F(FruitMerge, APartnerIsFoundWhateverItsColliderNames) {
  // A fruit's collider names its fruit; one that names nothing, another component, or a fruit
  // elsewhere is searched instead, and the pair still merges once.
  struct Case {
    const char* names;
    std::function<Platform::Component*(FruitItem* partner, FruitItem* checking)> owner;
  };
  // Covers the right answer, null, a component that is not a fruit, and a fruit that is not the
  // partner. The last would make the checking fruit its own partner if the name were simply
  // believed.
  const Case cases[] = {
      {"its fruit", [](FruitItem* partner, FruitItem*) { return partner; }},
      {"nothing", [](FruitItem*, FruitItem*) { return nullptr; }},
      {"its body", [](FruitItem* partner, FruitItem*) { return partner->rig2D.Get(); }},
      {"the checking fruit", [](FruitItem*, FruitItem* checking) { return checking; }},
  };
  for (const Case& c : cases) {
    added.clear();
    FruitItem* checking = Drop(E_FruitId::Fruit_2, -2.0f, -4.1f, 1);
    FruitItem* partner = Drop(E_FruitId::Fruit_2, 2.0f, -4.1f, 2);
    Platform::CircleCollider2D* partnerShape = partner->circleCollider.Get();
    ASSERT_EQ(partnerShape->contactOwner(), partner) << "a pooled fruit names itself";
    partnerShape->SetContactOwner(c.owner(partner, checking));
    Platform::Collision2D contact;
    contact.collider = partnerShape;
    contact.otherCollider = checking->circleCollider.Get();
    // Uses the ongoing contact, where the test above uses the first touch; a merge can start from
    // either. Each round lasts one frame, so the fruits made by earlier rounds are still locked in
    // their growth and cannot merge with each other.
    checking->OnCollisionStay2D(contact);
    Frames(1);
    ASSERT_EQ(added.size(), 1u) << "names " << c.names;
    EXPECT_EQ(added[0]->CurFruitId, E_FruitId::Fruit_3) << "names " << c.names;
    EXPECT_FALSE(partner->gameObject()->activeSelf()) << "names " << c.names;
    // The partner's object goes back to the pool and may serve a later round, which begins by
    // asserting that a pooled fruit names itself.
    partnerShape->SetContactOwner(partner);
  }
}

TEST_F(FruitMerge, WatermelonsNeverMergeAndLockedFruitsWait) {
  // The centres are 4.8 apart and 2.55 above the floor, so the pair starts out pressed together; a
  // full second of contact must still merge nothing.
  Drop(E_FruitId::Fruit_11, -2.4f, -1.95f, 1);
  Drop(E_FruitId::Fruit_11, 2.4f, -1.95f, 2);
  Seconds(1);
  EXPECT_TRUE(added.empty());
  EXPECT_EQ(OnBoard().size(), 2u);

  // Placed far to the right, clear of the watermelons but still over the floor, which reaches to x
  // = 20.
  FruitItem* locked = Drop(E_FruitId::Fruit_1, 8.0f, -4.2f, 3);
  Drop(E_FruitId::Fruit_1, 8.3f, -4.2f, 4);
  // Set after the drop but before any frame runs, so no step sees the pair unlocked.
  locked->isLock = true;
  Frames(5);
  EXPECT_TRUE(added.empty()) << "a locked fruit takes part in no merge";
  locked->isLock = false;
  Frames(1);
  // The touch began while the lock held, so no new first touch is coming; the merge has to come
  // from the contact that persists.
  EXPECT_EQ(added.size(), 1u) << "still touching: merges on the next step of contact";
}

TEST_F(FruitMerge, ASleepingPairMergesOnTheStepItsLockEnds) {
  FruitItem* a = Drop(E_FruitId::Fruit_2, -0.4f, -4.1f, 1);
  FruitItem* b = Drop(E_FruitId::Fruit_2, 0.4f, -4.1f, 2);
  a->isLock = true;
  b->isLock = true;
  Seconds(4);
  // Without this the test could pass on an awake pair, which is the case already covered above.
  ASSERT_TRUE(a->rig2D->IsSleeping() && b->rig2D->IsSleeping()) << "the pair rests long enough to sleep";
  EXPECT_TRUE(added.empty());
  b->isLock = false;
  Frames(1);
  EXPECT_TRUE(added.empty()) << "one side still locked";
  // Both locks must be off. Nothing moves the bodies here, so the merge cannot depend on a fresh
  // collision or on one of them waking up by itself.
  a->isLock = false;
  Frames(1);
  ASSERT_EQ(added.size(), 1u) << "asleep, still touching: merged on the next step";
  EXPECT_EQ(added[0]->CurFruitId, E_FruitId::Fruit_3);
}

TEST_F(FruitMerge, AThirdFruitMergesWithTheNewOneOnlyAfterItHasGrown) {
  // A pit a little narrower than two Fruit_2, so the two stay pressed together.
  for (float x : {-0.86f, 0.86f}) {
    GameObject* wall = GameObject::Create("Wall", board->transform());
    wall->transform()->SetPosition({x, -3.5f, 0});
    wall->AddComponent<Platform::BoxCollider2D>()->SetSize({10, 200});
  }
  Drop(E_FruitId::Fruit_1, -0.2f, -4.2f, 1);
  Drop(E_FruitId::Fruit_1, 0.2f, -4.2f, 2);
  Frames(1);
  ASSERT_EQ(added.size(), 1u);
  // The Fruit_1 pair has just become a Fruit_2 with stamp 1, still growing; this one falls onto it
  // from above with stamp 9.
  FruitItem* third = Drop(E_FruitId::Fruit_2, 0.4f, -2.5f, 9);
  Seconds(0.6);
  // The third fruit has the same id as the new one, so only the growth lock holds the second merge
  // back.
  EXPECT_EQ(added.size(), 1u) << "no merge during the growth";
  EXPECT_TRUE(third->gameObject()->activeSelf());
  Seconds(0.6);
  ASSERT_EQ(added.size(), 2u) << "merged once the growth ended, still touching";
  EXPECT_EQ(added[1]->CurFruitId, E_FruitId::Fruit_3);
  // The stamp passes down the chain: 1 and 2 gave 1, then 1 and 9 give 1 again.
  EXPECT_EQ(added[1]->Order, 1) << "the older stamp";
}

TEST_F(FruitMerge, MakingAWatermelonCountsVibratesAndCelebrates) {
  auto phone = std::make_shared<Platform::RecordingJavaBridge>("Android OS 13 / API-33");
  Platform::JavaBridge::SetCurrent(phone);
  // Comes after the recording bridge is installed, so that it sets itself up on that bridge.
  // Clearing the calls afterwards leaves only what the merge itself triggers.
  Vibration::Init();
  phone->ClearCalls();
  PlayerGeneralData& record = GameDataMgr::Instance()->generalData;
  const int before = record.watermelonnum;
  Drop(E_FruitId::Fruit_10, -2.0f, -2.35f, 1);
  Drop(E_FruitId::Fruit_10, 2.0f, -2.35f, 2);
  Frames(1);
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0]->CurFruitId, E_FruitId::Fruit_11);
  EXPECT_EQ(record.watermelonnum, before + 1);
  EXPECT_TRUE(UIMgr::Instance()->IsPanelShow<WatermelonPanel>());
  // Entry 0 is the announcement of the new fruit; the score follows it.
  EXPECT_EQ(journal[1], "score 24");
  ASSERT_FALSE(phone->calls().empty());
  EXPECT_EQ(phone->calls().back().name, "vibrate");
}

TEST_F(FruitMerge, TheWatermelonCountStopsAtTheIntLimit) {
  PlayerGeneralData& record = GameDataMgr::Instance()->generalData;
  // One more would overflow a signed int, which is undefined in C++, so the count has to stay put
  // while the merge itself still goes through.
  record.watermelonnum = std::numeric_limits<int>::max();
  Drop(E_FruitId::Fruit_10, -2.0f, -2.35f, 1);
  Drop(E_FruitId::Fruit_10, 2.0f, -2.35f, 2);
  Frames(1);
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(record.watermelonnum, std::numeric_limits<int>::max());
}

TEST_F(FruitMerge, AReleaseFallsHardForTwoSecondsOfGameTime) {
  FruitItem* fruit = Drop(E_FruitId::Fruit_5, 0, 0, 1);
  Platform::Rigidbody2D* body = fruit->rig2D.Get();
  EXPECT_EQ(body->gravityScale(), 20.0f);
  EXPECT_FLOAT_EQ(body->mass(), 1.5f);
  Platform::Time::SetTimeScale(0);
  // Three seconds exceed the 2 s pull, so a timer running on real time would have ended it here.
  Seconds(3);
  EXPECT_EQ(body->gravityScale(), 20.0f) << "paused: the reset waits";
  Platform::Time::SetTimeScale(1);
  Seconds(2.05);
  EXPECT_EQ(body->gravityScale(), 4.0f);
  fruit->OnPut();
  Seconds(1);
  fruit->OnPut();  // a new release restarts the 2 s
  // Now 2.5 s after the first release but 1.5 s after the second. Had the first timer survived,
  // gravity would already be back at 4; the further 0.6 s passes the end of the second.
  Seconds(1.5);
  EXPECT_EQ(body->gravityScale(), 20.0f);
  Seconds(0.6);
  EXPECT_EQ(body->gravityScale(), 4.0f);
}

TEST_F(FruitMerge, ARestoredFruitTakesItsSavedPlaceAndMotion) {
  // Built directly instead of through Drop, so no release takes place: that is why the normal
  // gravity of 4 and the lock are expected below.
  FruitItem* fruit = MakeFruitObject(board->transform())->GetComponent<FruitItem>();
  fruit->Init(E_FruitId::Fruit_6);
  // After the id and the 4 come position (1.5, 2.5), rotation 90, velocity (0.5, -1) and spin 30.
  // No frame runs before the checks, so physics cannot alter the values.
  fruit->InitRigidbody2D(FruitForceState{E_FruitId::Fruit_6, 4, 1.5f, 2.5f, 90.0f, 0.5f, -1.0f, 30.0f});
  EXPECT_NEAR(fruit->position().x, 1.5f, 1e-5f);
  EXPECT_NEAR(fruit->position().y, 2.5f, 1e-5f);
  EXPECT_NEAR(fruit->rotation(), 90.0f, 1e-4f);
  EXPECT_NEAR(fruit->velocity().x, 0.5f, 1e-5f);
  EXPECT_NEAR(fruit->velocity().y, -1.0f, 1e-5f);
  EXPECT_NEAR(fruit->angularVelocity(), 30.0f, 1e-3f);
  EXPECT_EQ(fruit->rig2D->gravityScale(), 4.0f) << "no release pull for a restored fruit";
  EXPECT_TRUE(fruit->circleCollider->enabled());
  EXPECT_TRUE(fruit->isLock) << "the restore does not unlock";
}

TEST_F(FruitMerge, ARecycledFruitGoesBackToThePoolAtRestAndIsUsedAgain) {
  FruitItem* fruit = Drop(E_FruitId::Fruit_4, 0, 0, 1);
  // Lets the fruit pick up speed, so the zero velocity at the end shows a reset and not a fruit
  // that never moved.
  Frames(10);
  const int madeBefore = made;
  fruit->Recycle();
  EXPECT_FALSE(fruit->gameObject()->activeSelf());
  EXPECT_EQ(fruit->rig2D->gravityScale(), 0.0f);
  EXPECT_FALSE(fruit->circleCollider->enabled());
  EXPECT_FALSE(fruit->fruitImg->enabled());
  Platform::GameObject* again = nullptr;
  // The same bundle and template names the fruit is pooled under. The callback has to run before
  // the call returns, since `again` is checked on the next line.
  PoolMgr::Instance()->GetObj(FruitItem::kBundle, FruitItem::kTemplate, [&](GameObject* o) { again = o; });
  EXPECT_EQ(again, fruit->gameObject());
  EXPECT_EQ(made, madeBefore) << "no new object was made";
  EXPECT_EQ(fruit->velocity().y, 0.0f);
}

}  // namespace

namespace {

// Counts what passes through a trigger, as the fail line does.
class TriggerWatch : public Platform::Component {
 public:
  // Counts entries and exits separately, so a missing exit or a doubled entry shows up as itself
  // instead of cancelling out.
  void OnTriggerEnter2D(Platform::Collider2D*) override { ++enters; }
  void OnTriggerExit2D(Platform::Collider2D*) override { ++exits; }
  int enters = 0;
  int exits = 0;
};

TEST_F(FruitMerge, AFruitRecycledInsideATriggerLeavesIt) {
  GameObject* line = GameObject::Create("Line", board->transform());
  line->transform()->SetPosition({0, -4.5f, 0});
  auto* area = line->AddComponent<Platform::BoxCollider2D>();
  // 4 by 2 world units centred at -4.5, so the area reaches up to -3.5 and holds the fruit's
  // centre at -3.95.
  area->SetSize({400, 200});
  area->SetIsTrigger(true);
  auto* watch = line->AddComponent<TriggerWatch>();
  FruitItem* fruit = Drop(E_FruitId::Fruit_3, 0, -3.95f, 1);
  Frames(2);
  EXPECT_EQ(watch->enters, 1);
  fruit->Recycle();
  Frames(1);
  // The fruit does not move out; its collider is switched off in place. The exit must still
  // arrive, or a listener that counts what is inside would keep counting a fruit that is gone.
  EXPECT_EQ(watch->exits, 1);
}

}  // namespace

namespace {

// Forty random drops into the real box size settle inside it: nothing escapes, nothing explodes.
TEST(FruitBox, FortyRandomDropsSettleInsideTheBox) {
  // Declared before the engine and therefore destroyed after it, so it still records while the
  // engine shuts down.
  LogRecorder quiet;
  Platform::Engine engine;
  Platform::HeadlessHost host(engine);
  Platform::EngineSetup::InstallStandardSubsystems(engine, Platform::EngineSetup::Audio::Silent);
  fruittest::UseFruitFactory();
  constexpr float kWidth = 10.8f;
  constexpr float kFloor = -9.0f;
  Platform::GameObject* board = fruittest::MakeBox(kWidth, 40, kFloor);
  // A fixed seed gives the same fruits and places on each run, so a failure can be repeated.
  Platform::Random::InitState(40);
  for (int i = 0; i < 40; ++i) {
    const auto id = static_cast<E_FruitId>(Platform::Random::Range(1, 6));
    // Drop places stay within 4.5 of the centre while the walls stand at 5.4, which leaves 0.9 on
    // each side.
    fruittest::DropFruit(board, id, Platform::Random::Range(-4.5f, 4.5f), 6.0f, i);
    host.RunSeconds(0.5);
  }
  host.RunSeconds(20);
  std::vector<FruitItem*> fruits;
  board->GetComponentsInChildren(fruits);
  // Merges make the final number hard to foresee, so the test asks only that some fruits remain.
  ASSERT_FALSE(fruits.empty());
  for (FruitItem* fruit : fruits) {
    const Platform::Vector2 at = fruit->position();
    ASSERT_TRUE(std::isfinite(at.x) && std::isfinite(at.y));
    // Half the picture side in canvas units, times 0.01 for world units, times the fruit's own
    // scale.
    const float radius = fruittest::kPictureSide / 2 * 0.01f * ConstValue::FruitScaleParam.at(fruit->CurFruitId);
    // The edge of the fruit, not its centre, must stay inside, with 0.05 allowed for physics
    // overlap. A radius of 0.5 would give a leftmost centre of -5.4 + 0.5 - 0.05 = -4.95.
    EXPECT_GE(at.x, -kWidth / 2 + radius - 0.05f) << FruitIdName(fruit->CurFruitId);
    EXPECT_LE(at.x, kWidth / 2 - radius + 0.05f) << FruitIdName(fruit->CurFruitId);
    EXPECT_GE(at.y, kFloor + radius - 0.05f) << FruitIdName(fruit->CurFruitId);
    EXPECT_LT(fruit->velocity().Length(), 0.5f) << "settled";
  }
}

}  // namespace
