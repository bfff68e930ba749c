#pragma once
// Plain blocking sockets for the headless back end's real-network switch.
#include <string>
#include <string_view>

namespace zv::loopback {

int connect_to(const std::string& host, int port);  // a socket, or 0
int send_some(int socket, std::string_view bytes);  // bytes sent, or -1
void close_socket(int socket);

}  // namespace zv::loopback
