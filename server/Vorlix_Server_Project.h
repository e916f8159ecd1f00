#ifndef VORLIX_SERVER_PROJECT_H
#define VORLIX_SERVER_PROJECT_H

// Starts the server: builds its windows and runs the event loop until the main window closes.
int Vorlix_Server_Project(int &argc, char **argv);

#endif // VORLIX_SERVER_PROJECT_H
