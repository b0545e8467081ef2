/*
 * Supplies the tables whose filler lengths are all 0, leaving only markers.
 */
#include "startup/KriptiraneShort.h"

namespace tallowmir {

const KriptiraneTables& KriptiraneShort::tables() {
    static const KriptiraneTables frozen{simvoli, razmestvane, razmestvaneSim, dobavqne, dobavqneSim};
    return frozen;
}

}  // namespace tallowmir
