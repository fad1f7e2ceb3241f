#pragma once
#include <httplib.h>

namespace redeem {

class RedeemServer;

// "/control/..." routes that drive the server's test control over HTTP, for the desktop run:
//   POST /control/script   {"endpoint":"config|submit|timestamp","status":200,"fault":"none|garbage|wrongKey|drop",
//                           "refusal":"...","body":"...","delayMs":0,"hold":false,"times":1}
//   POST /control/release  lets held replies go;   POST /control/clear  forgets scripted replies
//   POST /control/config   the body becomes the served configuration text
//   GET  /control/requests the request log;        GET  /control/reviews  the accepted cash-outs
void addControlRoutes(httplib::Server& http, RedeemServer& server);

}  // namespace redeem
