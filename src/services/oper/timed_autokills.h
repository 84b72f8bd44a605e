#pragma once
// Timed autokills: each carries the minutes it has left.
namespace kestrune {

class ServiceContext;
class ServerLink;

// Once a minute while linked (the link tick): one minute off every timed
// autokill, and the ones run out are lifted.
void CountDownTimedAutoKills(ServiceContext& ctx, ServerLink& link);

}  // namespace kestrune
