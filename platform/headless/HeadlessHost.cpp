// headless host: filled in by the hosts work
