#!/usr/bin/python3
# The calls a mock notification server (python3-dbusmock's
# notification_daemon template) received on the session bus, as one JSON
# list of [method, [arguments]]; with "emit SIGNAL ID TEXT" it sends the
# server's signal instead: ActionInvoked (ID, TEXT the action's key) or
# NotificationClosed (ID, TEXT the reason's number).
import json
import sys

import dbus

NAME = "org.freedesktop.Notifications"
PATH = "/org/freedesktop/Notifications"


def plain(value):
    if isinstance(value, (dbus.Array, list)):
        return [plain(v) for v in value]
    if isinstance(value, (dbus.Dictionary, dict)):
        return {str(k): plain(v) for k, v in value.items()}
    if isinstance(value, dbus.Boolean):
        return bool(value)
    if isinstance(value, (dbus.String, dbus.ObjectPath)):
        return str(value)
    if isinstance(value, (dbus.Int16, dbus.Int32, dbus.Int64, dbus.UInt16, dbus.UInt32, dbus.UInt64, dbus.Byte)):
        return int(value)
    return value


mock = dbus.Interface(dbus.SessionBus().get_object(NAME, PATH), "org.freedesktop.DBus.Mock")
if len(sys.argv) == 5 and sys.argv[1] == "emit":
    signal, notification, text = sys.argv[2], dbus.UInt32(int(sys.argv[3])), sys.argv[4]
    if signal == "ActionInvoked":
        mock.EmitSignal(NAME, signal, "us", [notification, text])
    else:
        mock.EmitSignal(NAME, signal, "uu", [notification, dbus.UInt32(int(text))])
else:
    print(json.dumps([[str(name), plain(args)] for _, name, args in mock.GetCalls()]))
