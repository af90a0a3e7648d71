#pragma once

// The names of the event center's events; each has a fixed payload shape (see EventCenter).
enum class E_EventType : int {
  E_None = 0,
  E_SceneLoadChange = 1,        // float: scene load progress, exactly 1 when done
  E_MusicDownloadProgress = 2,  // float: 0..1 while a web load runs, 1 on success, -1 on failure
  E_AdMonLoadFailed = 3,
  E_AdMonLoadSuccess = 4,
  E_GameState_Init = 5,
  E_GameState_Playing = 6,
  E_GameState_NearDeath = 7,
  E_GameState_Lose = 8,
  E_GameEnd = 9,
  E_Continue = 10,
  E_Restart = 11,
  E_BuyProductSuccess = 12,
  E_BuyProduct = 13,
  E_FreshSkinPanel = 14,  // int: index of the selected skin item
  E_PointDown = 15,
  E_PointUp = 16,
  E_PointEnd = 17,
  E_AddScore = 18,      // int: score of the fruit made by a merge
  E_RecycleFruit = 19,  // FruitItem*: a fruit leaving the board
  E_AddFruit = 20,      // FruitItem*: the fruit made by a merge
};
