#include "localization/FixCultureRuntime.h"

#include "platform/Numbers.h"

void FixCultureRuntime::FixCulture() { eng::useInvariantLocale(); }
