// The game's files on a page arrive in packs (web/page.js): the first screens' before the game starts, the rest
// in the background. A picture or sound asked for before its pack is here covers the game: the page's loading
// bar shows and the game stands still (as under a full-screen ad) until the pack is mounted; then every picture
// is read again from the files and the next frame is drawn whole, so no screen shows a picture missing.
#pragma once

#include "platform/sdl/SdlRenderer.h"  // AssetResolver

namespace sd::web {

// `files`, answering as it does, but a file still on its way makes the game wait for it first.
AssetResolver AwaitingArrival(AssetResolver files);

}  // namespace sd::web
