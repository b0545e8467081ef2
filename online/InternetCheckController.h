#pragma once

namespace tallowmir {

// The internet status of the run, until the reachability watch is built.
class InternetCheckController {
public:
    static inline bool isInternetConnected = true;
};

}  // namespace tallowmir
