/*
 * Display names of the services, in the order of their codes.
 */
#include "model/ServiceType.h"

const std::string ServiceTypeNames[ServiceTypeCount] = {
    "Return Only",
    "Data Entry and Return",
    "Full Service",
};
