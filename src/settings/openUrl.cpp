/*
 * Passes the component's link to the system browser when a button runs the registered openLink
 * operation.
 */
#include "settings/openUrl.h"

#include "platform/core/Engine.h"
#include "platform/core/Browser.h"

void openUrl::openLink() { eng::Browser::open(link); }

namespace {
const eng::Registrar<openUrl> kRegister("openUrl", [](eng::TypeBuilder<openUrl>& t) {
    t.field("link", &openUrl::link);
    t.op("openLink", &openUrl::openLink);
});
}  // namespace
