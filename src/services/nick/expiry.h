#pragma once
// The housekeeping drop of nicks and channels nobody has used for too long.
namespace kestrune {

class ServiceContext;
class ServerLink;

// The expiry threshold, in the unit of the stored stamps: days.
inline constexpr double kExpiryThreshold = 1814400.0;

// Drops nicks (unless held by NoExpire) and channels unused for longer than
// the threshold.
void ExpireRecords(ServiceContext& ctx, ServerLink& link);

}  // namespace kestrune
