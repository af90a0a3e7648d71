#pragma once
#include <functional>

#include "Platform/Ads/AdTypes.h"
#include "Scripts/Framework/UI/BasePanel.h"

// The ad network's consent form, drawn as one of the game's panels above the loading screen: a
// short text and two choices, personalised or non-personalised ads. The network keeps the
// answer; the form is shown again only if there is none.
class ConsentPanel : public BasePanel {
 public:
  using Answer = std::function<void(Platform::Ads::ConsentAnswer)>;

  // The consent form's presenter: shows the panel, which gives the player's choice to `answer`.
  static void Present(Answer answer);
  // Takes the form away without an answer of its own (the answer came from elsewhere).
  static void Close();

  void ShowMe() override {}
  void HideMe() override {}
  void ClickBtn(const std::string& btnName) override;

  Answer answer;
};
