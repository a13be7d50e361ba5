#pragma once
// Http::Get as an awaitable task: the download runs on the HTTP worker, the awaiting code resumes on the
// main thread in the frame after it finished. A cancelled token drops the request and ends the task with
// OperationCanceledException.
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/net/Http.h"

#include <string>

namespace engine {

Task<HttpResult> GetAsync(std::string url, HttpOptions options = {}, CancellationToken token = {});

} // namespace engine
