#pragma once

namespace corvane {

class MaintenanceHelperService;

// Serves one accepted connection: each request frame gets its reply frame, until the client
// closes the connection. A frame that is too long, malformed or names no known request ends
// the connection at once, with no reply and nothing run.
void serveMaintenanceConnection(int socket, MaintenanceHelperService& service);

} // namespace corvane
