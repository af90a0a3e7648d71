#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Platform/Core/FieldTable.h"
#include "Platform/Core/WeakRef.h"
#include "Scripts/Framework/UI/BasePanel.h"
#include "Scripts/Game/Data/E_FruitId.h"
#include "Scripts/Game/Data/FruitForceState.h"

namespace Platform {
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace Platform

class BattleClickPanel;
class FailLine;
class FruitItem;

// The play field: the box, the waiting fruit, the fruits on the board and the score. It sets the
// board up when a battle starts, spawns the next fruit, lets the finger slide it sideways, drops
// it on release, keeps the list of fruits on the board and clears it on restart.
class BattlePanel : public BasePanel {
 public:
  static const Platform::FieldTable& Fields();

  void ShowMe() override;
  void HideMe() override;
  void Update() override;
  void ClickBtn(const std::string& btnName) override;

  void ClearAllFruit();
  void CreateRandomFruit();
  void RefreshBg();
  // The effects' parent while the panel is shown: a mask standing on the floor line.
  Platform::RectTransform* JuiceClip() const { return juiceClip.Get(); }
  void RefreshPropNum();
  // Clears the unlocked Fruit_1 and Fruit_2 from the board and pulses the walls and the bottom
  // for 0.8 s, in real time when `isTimeScale` (the game may have just been frozen) or in game
  // time; `complete` runs when the bottom's pulse ends.
  void UseShakeProp(bool isTimeScale, std::function<void()> complete);
  // Takes every unlocked fruit of `fruitId` off the board, last listed first.
  void DestroyFruit(E_FruitId fruitId);
  // Puts the seesaw's plank at the record's starting angle and spin.
  void ResetSeeswa();
  // The seesaw's plank, the dynamic body hinged at the seesaw's middle; null without one. Its
  // physics is set in the template: mass 60, forty times the heaviest fruit dropped, so a lone
  // cherry tips it by a few degrees in its first half second and heavy landings turn it
  // smoothly; one collision group with the side walls, whose shake pulse reaches over its ends;
  // the safety floor under it stays clear of its ends at its 12 degree limits (with Box2D's
  // 2 degree slop), since a swept contact with a static body ignores the hinge.
  Platform::GameObject* SeesawPlank() const;

  // The fruits on the board, in order of arrival.
  std::vector<FruitItem*> FruitList() const;
  FruitItem* CurFruit() const;
  bool IsUsingProp() const { return isUsingProp; }
  bool IsGuide() const { return isGuide; }

  // From the template.
  Platform::WeakRef<Platform::Transform> spawnPos;
  Platform::WeakRef<Platform::Transform> fruitParent;
  Platform::WeakRef<FailLine> failLine;
  Platform::WeakRef<Platform::Transform> bottomTrans;
  Platform::WeakRef<Platform::Transform> bottom2Trans;
  Platform::WeakRef<Platform::GameObject> seeswaObj;
  Platform::WeakRef<Platform::Transform> leftwallTrans;
  Platform::WeakRef<Platform::Transform> rightwallTrans;

 private:
  // Adds (on) or removes (off) the panel's event listeners.
  void Listen(bool on);
  // Takes a fruit of `id` from the pool and puts it waiting at the spawn point (popping in when
  // asked); `isSync` delivers within the call when the pool can.
  void SpawnWaiting(E_FruitId id, bool popIn, bool isSync);
  // Keeps a fruit parked in the pool, so that a merge's new fruit is there at once.
  void KeepSpareFruit();
  void FindControls();
  // Keeps the juice clip's bottom on the floor line of the box shown (the floor's picture moves
  // in a shake and with the screen's shape).
  void FitJuiceClip();
  void Init();
  void GameStart();
  void OnPointDown();
  void OnPointUp();
  void OnPointEnd();
  void AddScore(int score);
  void AddFruit(FruitItem* item);
  void RecycleFruit(FruitItem* item);
  void Restart();
  void GameEnd();
  void GameContinue();
  // What set-up and restart share: counters, click flags, the line, an empty board.
  void ResetBoard();
  // Rebuilds a saved board and its waiting fruit.
  void RestoreBoard(const std::vector<FruitForceState>& saved, E_FruitId waitingId);
  void ShowScore(int score);
  void Aim();
  // Starts the guide when this is a new player's first classic battle.
  void StartGuideIfDue();
  void OnShakeButton();
  // Whether the shake or pause button must do nothing now (logged): only a battle that is
  // playing, not paused, with no scene change under way, answers them.
  bool RefuseButton(const std::string& btnName) const;

  Platform::WeakRef<Platform::Image> bgImg;
  Platform::WeakRef<Platform::Image> bg2Img;
  Platform::WeakRef<Platform::Image> bottomBgImg;
  Platform::WeakRef<Platform::Image> bottomBgImg2;
  Platform::WeakRef<Platform::Image> bottomBgImg3;
  Platform::WeakRef<Platform::Image> adImg;
  Platform::WeakRef<Platform::Text> scoreText;
  Platform::WeakRef<Platform::Text> propNumText;
  Platform::WeakRef<Platform::Text> fpsText;
  Platform::WeakRef<BattleClickPanel> clickPanel;
  // Child "JuiceClip": the effects' parent, a mask whose bottom edge follows the floor line, so
  // juice falls behind the floor's picture rather than over it.
  Platform::WeakRef<Platform::RectTransform> juiceClip;

  Platform::WeakRef<FruitItem> curFruit;
  std::vector<Platform::WeakRef<FruitItem>> fruitList;
  bool isMove = false;
  int orderIndex = 0;
  bool isUsingProp = false;
  bool isGuide = false;
  // The listeners are in place (between a show and the next hide).
  bool isListening = false;
};
