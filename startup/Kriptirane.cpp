/*
 * Builds the table set on first use, in KriptiraneTables' member order.
 */
#include "startup/Kriptirane.h"

namespace tallowmir {

const KriptiraneTables& Kriptirane::tables() {
    static const KriptiraneTables frozen{simvoli, razmestvane, razmestvaneSim, dobavqne, dobavqneSim};
    return frozen;
}

}  // namespace tallowmir
