#pragma once
#include "Platform/Core/Component.h"

// Starts the app from the first scene: the loading screen when created, then the services in
// their order before the first frame, then the lobby.
class Entry : public Platform::Component {
 public:
  void Awake() override;
  void Start() override;
};
