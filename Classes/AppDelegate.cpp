// game library placeholder
