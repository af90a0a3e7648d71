/*
 * Plays the knock sound when an object tagged as a fruit enters the wall's trigger; other objects
 * stay silent.
 */
#include "Scripts/Game/Battle/Wall.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Physics/Collider2D.h"
#include "Scripts/Framework/Music/MusicMgr.h"
#include "Scripts/Game/Battle/FruitItem.h"

void Wall::OnTriggerEnter2D(Platform::Collider2D* other) {
  if (other && other->gameObject()->CompareTag(FruitItem::kTag))
    MusicMgr::Instance()->PlaySound("knock", false, true, true);
}
