#pragma once
// The web player's downloads (web_fetch.cpp), as its main loop sees them.

namespace app::web {

// Downloads started and not yet arrived (or failed).
int downloadsInFlight();

}  // namespace app::web
