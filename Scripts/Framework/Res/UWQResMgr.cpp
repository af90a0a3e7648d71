/*
 * Runs each download as a coroutine that polls the request once a frame and reports through
 * EventCenter. Only the latest download is remembered, so a new one takes over what StopDownload
 * acts on.
 */
#include "Scripts/Framework/Res/UWQResMgr.h"

#include "Scripts/Framework/EventCenter/EventCenter.h"

namespace {
void RaiseProgress(float progress) {
  EventCenter::Instance()->EventTrigger<float>(E_EventType::E_MusicDownloadProgress, progress);
}
}  // namespace

void UWQResMgr::StartDownload(std::shared_ptr<Platform::WebRequest> request, Deliver deliver,
                              std::function<void()> failCallBack) {
  downloadRequest = request;
  downloadRoutine = StartCoroutine(ReallyLoadRes(std::move(request), std::move(deliver), std::move(failCallBack)));
}

Platform::Routine UWQResMgr::ReallyLoadRes(std::shared_ptr<Platform::WebRequest> request, Deliver deliver,
                                           std::function<void()> failCallBack) {
  // Fails without raising a progress event.
  if (!request) {
    if (failCallBack) failCallBack();
    co_return;
  }
  request->SendWebRequest();
  while (!request->isDone()) {
    RaiseProgress(request->downloadProgress());
    co_await Platform::NextFrame();
  }
  if (request->result() == Platform::WebRequest::Result::Success) {
    if (deliver) deliver(*request);
    RaiseProgress(1.0f);
  } else {
    if (failCallBack) failCallBack();
    RaiseProgress(-1.0f);
  }
  // Comes after `deliver`, which reads the content out of the request.
  request->Dispose();
}

void UWQResMgr::StopDownload() {
  // The routine stops before the abort, so it cannot see the aborted request and run failCallBack.
  if (downloadRoutine) StopCoroutine(downloadRoutine);
  if (auto request = downloadRequest.lock()) request->Abort();
}
