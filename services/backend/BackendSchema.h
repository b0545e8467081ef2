#pragma once

#include "services/backend/Database.h"

namespace services::backend {

// Creates the back end's tables when they are missing.
class BackendSchema {
public:
    static bool create(Database& database);
};

}  // namespace services::backend
