#pragma once
// The floor the services are measured against: the least a process must do
// with the same link. It connects as the services do, splits the received
// bytes into lines, answers a PING with its PONG and each PRIVMSG with one
// NOTICE, and writes its answers once per read.
namespace kestrune::bench {

// Runs in a child process until the link closes; returns its exit status.
int RunFloorSink(int port);

}  // namespace kestrune::bench
