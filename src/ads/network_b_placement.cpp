/*
 * Builds the log line of a failed show from placement, error name and message, and changes nothing
 * else.
 */
#include "ads/network_b_placement.h"

namespace starhop::ads {

void log_show_failure(const platform::Behaviour& b, const std::string& placement,
                      platform::network_b::ShowError error, const std::string& message) {
    b.log("Error showing Ad Unit " + placement + ": " + platform::network_b::error_name(error) + " - " +
          message);
}

}  // namespace starhop::ads
