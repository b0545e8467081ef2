/*
 * Binds this class's own tables once, by position, for the shared cipher.
 */
#include "startup/KriptiraneEasy.h"

namespace tallowmir {

const KriptiraneTables& KriptiraneEasy::tables() {
    static const KriptiraneTables frozen{simvoli, razmestvane, razmestvaneSim, dobavqne, dobavqneSim};
    return frozen;
}

}  // namespace tallowmir
