#!/usr/bin/python3
"""A notification service of the test's own on the session bus.

Usage: notification-server.py LOG [--no-actions]

Owns org.freedesktop.Notifications, as a desktop's notification daemon does,
and appends one JSON line to LOG for each call it gets:
  {"call": "Notify", "id": n, "summary": ..., "body": ..., "actions": [...]}
  {"call": "CloseNotification", "id": n}
With --no-actions its capabilities leave out "actions", as some daemons'
do. Tests press a notification's button through the extra method
org.glimclock.TestNotifications.Invoke(id, action_key), which emits
ActionInvoked from the service itself, the one sender clients listen to.
"""
import json
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

IFACE = 'org.freedesktop.Notifications'
PATH = '/org/freedesktop/Notifications'


class Server(dbus.service.Object):
    def __init__(self, bus, log, actions):
        super().__init__(bus, PATH)
        self.log = log
        self.actions = actions
        self.next_id = 1

    def record(self, **entry):
        with open(self.log, 'a', encoding='utf-8') as f:
            f.write(json.dumps(entry, ensure_ascii=False) + '\n')

    @dbus.service.method(IFACE, in_signature='', out_signature='as')
    def GetCapabilities(self):
        caps = ['body']
        if self.actions:
            caps.append('actions')
        return caps

    @dbus.service.method(IFACE, in_signature='susssasa{sv}i', out_signature='u')
    def Notify(self, app_name, replaces_id, app_icon, summary, body, actions, hints, timeout):
        nid = int(replaces_id) or self.next_id
        if not replaces_id:
            self.next_id += 1
        self.record(call='Notify', id=nid, app=str(app_name), summary=str(summary),
                    body=str(body), actions=[str(a) for a in actions], timeout=int(timeout))
        return nid

    @dbus.service.method(IFACE, in_signature='u', out_signature='')
    def CloseNotification(self, nid):
        self.record(call='CloseNotification', id=int(nid))
        self.NotificationClosed(nid, 3)

    @dbus.service.method(IFACE, in_signature='', out_signature='ssss')
    def GetServerInformation(self):
        return ('test-notifications', 'glimclock', '1.0', '1.2')

    @dbus.service.signal(IFACE, signature='uu')
    def NotificationClosed(self, nid, reason):
        pass

    @dbus.service.signal(IFACE, signature='us')
    def ActionInvoked(self, nid, key):
        pass

    @dbus.service.method('org.glimclock.TestNotifications', in_signature='us', out_signature='')
    def Invoke(self, nid, key):
        self.record(call='Invoke', id=int(nid), key=str(key))
        self.ActionInvoked(nid, key)


def main():
    log = sys.argv[1]
    actions = '--no-actions' not in sys.argv[2:]
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    # Our name, or none at all: a daemon already there would answer instead.
    name = dbus.service.BusName(IFACE, bus, do_not_queue=True)
    server = Server(bus, log, actions)
    server.record(call='Ready')
    GLib.MainLoop().run()
    del name


if __name__ == '__main__':
    main()
