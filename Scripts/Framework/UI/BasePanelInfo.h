#pragma once

// An entry of the UI manager's panel table, for one panel class (see PanelInfo).
class BasePanelInfo {
 public:
  virtual ~BasePanelInfo() = default;
  // The panel, or null while its template is loading (or after it was destroyed elsewhere).
  virtual class BasePanel* Panel() const = 0;
  // The template is still loading.
  bool loading = true;
  // The panel was hidden while its template was loading.
  bool isHide = false;
};
