/*
 * Logs one analytics event when the component starts.
 */
#include "screens/home/HomeScreenExtended.h"

#include "screens/home/HomeServices.h"

#include <string>

void HomeScreenExtended::Start() { HomeServices::CallLogEvent(std::string(EnterEvent)); }
