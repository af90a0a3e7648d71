/*
 * Shows the panel with the caller's callback stored in it, and passes that callback the player's
 * choice once one of the two buttons is tapped.
 */
#include "Scripts/Game/UI/ConsentPanel.h"

#include "Scripts/Framework/UI/UIMgr.h"

void ConsentPanel::Present(Answer answer) {
  UIMgr::Instance()->ShowPanel<ConsentPanel>(
      E_UILayer::System, [answer = std::move(answer)](ConsentPanel* panel) { panel->answer = answer; }, true);
}

void ConsentPanel::Close() { UIMgr::Instance()->HidePanel<ConsentPanel>(true); }

void ConsentPanel::ClickBtn(const std::string& btnName) {
  BasePanel::ClickBtn(btnName);
  Platform::Ads::ConsentAnswer choice;
  if (btnName == "personalisedBtn") {
    choice = Platform::Ads::ConsentAnswer::Personalised;
  } else if (btnName == "nonPersonalisedBtn") {
    choice = Platform::Ads::ConsentAnswer::NonPersonalised;
  } else {
    return;
  }
  // Moved into a local before closing, since hiding destroys the panel and its `answer` with it.
  Answer give = std::move(answer);
  answer = nullptr;
  Close();
  if (give) give(choice);
}
