/*
 * Passes the locale change on to eng::useInvariantLocale, keeping no state.
 */
#include "localization/FixCultureRuntime.h"

#include "platform/core/Numbers.h"

void FixCultureRuntime::FixCulture() { eng::useInvariantLocale(); }
