#pragma once

// The four layers of the UI canvas, drawn bottom to top.
enum class E_UILayer : int {
  Bottom = 0,
  Middle = 1,
  Top = 2,
  System = 3,
};
